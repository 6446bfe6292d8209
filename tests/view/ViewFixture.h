#pragma once
// A view of a fresh document on a scripted host, already through its initial update.

#include "ScriptedHost.h"
#include "view/CMyView.h"

#include <memory>

namespace korva::test {

struct ViewFixture {
    CMyDoc document;
    ScriptedHost host;
    std::unique_ptr<CMyView> view;

    explicit ViewFixture(int machineFamily = 2, bool initialUpdate = true) {
        view = std::make_unique<CMyView>(document, host, machineFamilyOf(machineFamily));
        if (initialUpdate) view->onInitialUpdate();
        host.clearRecords();
    }
    // The bar as the user left it, then the first paint.
    void firstPaint(int machine, int grid) {
        host.bar[BarCombo::Machine] = machine;
        host.bar[BarCombo::GridSystem] = grid;
        view->machine().applyPendingSettings();
        host.clearRecords();
    }
};

inline bool sameRowDistances(const NeedleRows& rows, std::int16_t frontMiddle, std::int16_t middleBack,
                             std::int32_t spacing, double leftRight) {
    return rows.frontMiddleDistance == frontMiddle && rows.middleBackDistance == middleBack &&
           rows.needleSpacing == spacing && rows.leftRightDistance == leftRight;
}

} // namespace korva::test
