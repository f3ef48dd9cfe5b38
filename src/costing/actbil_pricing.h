// The price of a costed part: each slot's actual hours and materials priced
// with the shop's rates from the costing extension of the shared block,
// the paper at its stock price, the slot prices summed to the adjusted
// price the billing screen offers.
#pragma once

#include "costing/actbil_stock.h"
#include "costing/actbil_working_set.h"
#include "estimating/inventory.h"
#include "platform/run_error.h"
#include "runtime/single.h"
#include "shared/shared_block.h"

namespace torvane::costing::actbil {

// The rate index of each slot: cost centres 1-11 themselves, the press runs
// their press + 11, the bindery slots their operation + 21, the extra hours
// 51, outside work, extra charges and delivery 48 to 50.  A slot whose
// press or operation is 0 (or below) has none: 0.  A press above 10 or an
// operation above 24 is error 9, before it indexes a table.
int SlotRateIndex(const CostingWorkingSet& ws, int slot, Location where = Location::Here());

// Sets billedPrice[1..29] from the part's actual figures and adjustedPrice
// to the sum of slots 1 to 28, each rounded to cents (the extra hours are
// counted inside slot 11).  Each price is stored as a single, the sum is a
// double.  The paper of slot 12 is priced through the part's stock item;
// returns the price factor the close posts the paper's value with (0 when
// the paper was priced without inventory).
Single PriceCostedJob(const estimating::InventoryFiles& files, const SharedBlock& block,
                      CostingWorkingSet& ws, Location where = Location::Here());

}  // namespace torvane::costing::actbil
