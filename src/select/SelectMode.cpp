#include "select/SelectMode.h"

#include "select/SelectionFeature.h"

namespace korva {

void SelectMode::press(const PointerEvent& event) {
    ClickChain& chain = chainRole.chain();
    chain.clickPoint = event.view;
    // The band of a chained path starts again from its end.
    chain.bandPoint = chain.clickCount == 1 ? ctx.path().currentPoint() : event.snapped;
    picking.pick(event.view);
}

void SelectMode::move(const PointerEvent& event) {
    bool repainted = false;
    chainRole.followMouse(event.view, repainted);
}

} // namespace korva
