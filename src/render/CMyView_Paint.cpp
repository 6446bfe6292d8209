#include "view/CMyView.h"

namespace korva {

// Placeholder until the painting lands.
void CMyView::OnDraw(DeviceContext&) {}
bool CMyView::drawPattern(DeviceContext&) { return false; }
void CMyView::drawClippedSegment(DeviceContext&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
bool CMyView::drawThreePointArc(DeviceContext&, const double[3], const double[3], Point) { return false; }
void CMyView::drawVertexMarker(std::int32_t, std::int32_t, int, bool) {}
void CMyView::drawArcPreview(const double[3], const double[3], std::int32_t, std::int32_t, bool) {}
void CMyView::dragGrabbedPoints(std::int32_t, std::int32_t) {}

} // namespace korva
