#pragma once

#include "router.h"
#include "sim_context.h"

namespace orvo::sim {

// Each area of the panel registers its own routes.
void addAuthRoutes(Router &router, SimContext &context);
void addAccountRoutes(Router &router, SimContext &context);
void addCatalogueRoutes(Router &router, SimContext &context);
void addOrderRoutes(Router &router, SimContext &context);
void addWalletRoutes(Router &router, SimContext &context);
void addPageRoutes(Router &router, SimContext &context);
void addControlRoutes(Router &router, SimContext &context);
// Control: a long history of orders and wallet movements for one user.
void addHistorySeedRoutes(Router &router, SimContext &context);

} // namespace orvo::sim
