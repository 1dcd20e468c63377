/*
 * Offers the fielder category as a tree parameter and looks that fielder up, giving null without a
 * resource manager.
 */
#include "field/ActionFielder.h"

#include <span>

#include "field/CoreResourceManager.h"

void ActionFielder::DescribeParams(bt::Params& p) {
    p.Enum("targetFielder", targetFielder, std::span(NewFielder::kFielderCategoryNames));
}

void ActionFielder::SetFielder() {
    auto* core = CoreResourceManager::Instance();
    _fielder = core ? core->GetFielder(targetFielder) : nullptr;
}
