#pragma once

namespace orvo {

class OrderWatch;
class Router;

// Keeps the watch in step with the rest of the client: it learns from every order reply, follows
// the signed-in account and the update gate through the router's location, marks an order seen
// while its detail is shown, and brings the window forward where a notification leads. The
// client's own handlers of 401 and 426 still do all that follows from those statuses; the watch
// only stops at once when they arrive.
void bindOrderWatch(OrderWatch &watch, Router &router);

} // namespace orvo
