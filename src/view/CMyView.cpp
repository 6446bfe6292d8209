#include "view/CMyView.h"

namespace korva {

namespace {

int knownFamily(int machineFamily) {
    return machineFamily >= MachineFamily::SingleHeadOnly && machineFamily <= MachineFamily::RotatingHeadOnly
               ? machineFamily
               : MachineFamily::All;
}

} // namespace

CMyView::CMyView(CMyDoc& document, ViewHost& viewHost, int machineFamily, int interfaceLanguage)
    : doc(document), host(viewHost), family(knownFamily(machineFamily)) {
    machineType = initialMachineType(family);
    mainGridStep = mainGridStepFor(machineType, GridSystem::English);
    languageCode = interfaceLanguage;
    languageChoice = interfaceLanguage;
}

void CMyView::onInitialUpdate() {
    const Size scrollSize = initialScrollSize(machineType, gridSystem());
    host.setScrollSizes(scrollSize.width, scrollSize.height);
    frameKnown = true;
    host.showRulers(true);
    host.invalidate(true);
    const Point scroll = host.scrollPosition();
    notifyRulers(RulerKind::MouseMove, scroll.x, scroll.y);
    // A window the framework opened on a file reads it now that it can show what it read.
    if (doc.openedFromFile) loadPatternFile();
}

void CMyView::applyPendingSettings() {
    if (settingsPending) applyBarSettings();
}

void CMyView::moveImageToZeroPosition() {
    imageScrollPosition = host.scrollPosition();
    imageOffset = {10, 10};
    host.invalidate(true);
}

} // namespace korva
