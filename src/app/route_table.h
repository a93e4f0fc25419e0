#pragma once

namespace orvo {

class Router;

// Every path of the application with the screen it shows and whether it sits in the frame.
void registerRoutes(Router &router);

} // namespace orvo
