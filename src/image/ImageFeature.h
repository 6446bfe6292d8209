#pragma once
// The background tracing image of a pattern window: where it sits. The picture itself and
// its commands come with the background-image work; a machine change already sends it back
// to its start.

#include "context/Roles.h"
#include "context/ViewContext.h"

namespace korva {

struct ImageState {
    // A bitmap or a JPEG picture is shown; at most one of the two.
    std::int32_t bitmapShown = 0;
    std::int32_t pictureShown = 0;
    // View position of the image's top-left corner: 10 pixels into the client area at start.
    Point imageOffset{10, 10};
    // The scroll position when the image was last sent back to its start.
    Point imageScrollPosition{};
};

class ImageFeature final : public ImageRole {
  public:
    explicit ImageFeature(ViewContext& context) : ctx(context) {}
    ImageFeature(const ImageFeature&) = delete;
    ImageFeature& operator=(const ImageFeature&) = delete;

    const ImageState& state() const { return image; }
    bool backgroundImageShown() const override { return shown(); }
    void moveImageToStart() override { moveToStart(); }
    bool shown() const { return image.bitmapShown != 0 || image.pictureShown != 0; }
    // What loading a bitmap or a picture leaves, and hiding it: loading one kind hides the other.
    void setShown(bool bitmap, bool picture) {
        image.bitmapShown = bitmap ? 1 : 0;
        image.pictureShown = picture && !bitmap ? 1 : 0;
    }
    // The image back to its start position (command ImageHome, and every machine change).
    void moveToStart() {
        image.imageScrollPosition = ctx.host().scrollPosition();
        image.imageOffset = {10, 10};
        ctx.host().invalidate(true);
    }

  private:
    ViewContext& ctx;
    ImageState image;
};

} // namespace korva
