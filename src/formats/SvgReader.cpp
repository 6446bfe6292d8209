/*
 * Reads an SVG drawing, or a gzip-compressed one, into pattern elements. read parses the bytes
 * with pugixml, fits the outer viewBox and scales pixels at 96 per inch to model units, then walk
 * visits the element tree through an explicit stack whose items carry the accumulated transform,
 * visibility, depth and <use> count. For each drawable shape visit sets transform_ and stepKind_,
 * which the geometry helpers read while they turn lines, Bezier curves, arcs, rectangles and
 * ellipses into lines and fitted curve pieces on path_. Work is charged to path_'s budget per
 * visited node and per path segment; finish refuses on out-of-range geometry or a spent budget,
 * otherwise bridges gaps and returns the elements. readSvgz only inflates and calls readSvg.
 */
#include "formats/SvgReader.h"

#include "formats/CurveFitting.h"
#include "formats/ImportedPath.h"
#include "model/Geometry.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace korva {

namespace {

// XML whitespace plus form feed.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// A cursor over number lists, transform lists and path data: numbers separated by blanks
// and at most one comma.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // Example: in "10 , 20" the blanks and the one comma are consumed; in "10,,20" the second
    // comma stays, so the next number read fails.
    void skipSeparators() {
        skipSpaces();
        if (position_ < text_.size() && text_[position_] == ',') {
            ++position_;
            skipSpaces();
        }
    }
    void skipSpaces() {
        while (position_ < text_.size() && isSpace(text_[position_])) ++position_;
    }
    // Not const: it moves past trailing blanks before testing for the end.
    bool atEnd() {
        skipSpaces();
        return position_ >= text_.size();
    }
    char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    void advance() { ++position_; }

    // from_chars stops where a number ends, so compact data splits as SVG intends: "10-5" reads 10
    // then -5, and "0.5.5" reads 0.5 then .5. Exponents such as "1e3" are consumed here, so a
    // command letter is only ever seen at the start of a token. On failure the position has still
    // moved past any separators.
    bool number(double& value) {
        skipSeparators();
        std::size_t p = position_;
        if (p < text_.size() && text_[p] == '+') ++p; // from_chars takes no plus sign
        const auto [end, ec] = std::from_chars(text_.data() + p, text_.data() + text_.size(), value);
        if (ec != std::errc() || end == text_.data() + p) return false;
        // "inf" and "nan" are no SVG numbers.
        if (!std::isfinite(value)) return false;
        position_ = static_cast<std::size_t>(end - text_.data());
        return true;
    }
    // An arc flag: a single 0 or 1, which may stand right before the next number.
    bool flag(bool& value) {
        // Example: "1120 20" reads flags 1 and 1 and leaves "20 20" for the end point.
        skipSeparators();
        if (position_ >= text_.size() || (text_[position_] != '0' && text_[position_] != '1')) return false;
        value = text_[position_++] == '1';
        return true;
    }
    std::string_view rest() const { return text_.substr(position_); }
    // Clamped, so skipping past the end leaves the scanner at the end.
    void skip(std::size_t count) { position_ = std::min(text_.size(), position_ + count); }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// "svg:path" gives "path"; a name with no prefix is returned whole.
std::string_view localName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A presentation property: the style attribute wins over the attribute of the same name.
std::string_view property(const pugi::xml_node& node, std::string_view name) {
    // Example: with style="fill:red; display : none" the name "display" yields "none"; the first
    // matching declaration wins, and only without one is the attribute read.
    std::string_view style = node.attribute("style").value();
    while (!style.empty()) {
        const std::size_t semicolon = style.find(';');
        const std::string_view declaration = style.substr(0, semicolon);
        const std::size_t colon = declaration.find(':');
        if (colon != std::string_view::npos && trimmed(declaration.substr(0, colon)) == name) {
            return trimmed(declaration.substr(colon + 1));
        }
        if (semicolon == std::string_view::npos) break;
        style.remove_prefix(semicolon + 1);
    }
    return trimmed(node.attribute(std::string(name).c_str()).value());
}

// A length in user units (px at 96 per inch); nullopt for percentages and nonsense.
std::optional<double> length(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    Scanner scanner(text);
    double value = 0.0;
    if (!scanner.number(value)) return std::nullopt;
    const std::string_view unit = trimmed(scanner.rest());
    // Example: "10mm" gives 10 × 96 / 25.4 ≈ 37.8 user units. em and ex take fixed sizes of 16 and
    // 8 px, and any other suffix, % included, gives nullopt.
    double factor = 1.0;
    if (unit.empty() || unit == "px") {
        factor = 1.0;
    } else if (unit == "mm") {
        factor = 96.0 / 25.4;
    } else if (unit == "cm") {
        factor = 96.0 / 2.54;
    } else if (unit == "in") {
        factor = 96.0;
    } else if (unit == "pt") {
        factor = 96.0 / 72.0;
    } else if (unit == "pc") {
        factor = 16.0;
    } else if (unit == "em") {
        factor = 16.0;
    } else if (unit == "ex") {
        factor = 8.0;
    } else {
        return std::nullopt;
    }
    return value * factor;
}

// A missing attribute has an empty value, which length reads as nullopt, so fallback is used.
double lengthOr(const pugi::xml_node& node, const char* name, double fallback) {
    return length(node.attribute(name).value()).value_or(fallback);
}

// A transform list; nullopt when it cannot be read (the element is then not drawn).
std::optional<Affine> transformList(std::string_view text) {
    // Starts as the identity, which an empty or blank list returns unchanged.
    Affine result;
    Scanner scanner(text);
    while (!scanner.atEnd()) {
        std::string_view rest = scanner.rest();
        const std::size_t open = rest.find('(');
        const std::size_t close = rest.find(')');
        // Each step is a name and a bracketed argument list; a missing or misplaced bracket
        // refuses the whole list.
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
        const std::string_view name = trimmed(rest.substr(0, open));
        Scanner arguments(rest.substr(open + 1, close - open - 1));
        std::vector<double> values;
        double v = 0.0;
        while (values.size() < 7 && arguments.number(v)) values.push_back(v);
        // At most seven numbers are read, so extra ones or any other text leave the arguments
        // unfinished and the list is refused; a wrong count for the name is refused below.
        if (!arguments.atEnd()) return std::nullopt;
        const std::size_t n = values.size();
        Affine step;
        const double degrees = Pi / 180.0;
        if (name == "matrix" && n == 6) {
            step = {values[0], values[1], values[2], values[3], values[4], values[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            step = Affine::translation(values[0], n == 2 ? values[1] : 0.0);
        } else if (name == "scale" && (n == 1 || n == 2)) {
            step = Affine::scaling(values[0], n == 2 ? values[1] : values[0]);
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            step = Affine::rotation(values[0] * degrees);
            // rotate(a, cx, cy) turns about (cx, cy): move the centre to the origin, rotate, move
            // back.
            if (n == 3) step = Affine::translation(values[1], values[2]) * step * Affine::translation(-values[1], -values[2]);
        } else if (name == "skewX" && n == 1) {
            // Affine fields follow SVG's matrix(a b c d e f), so x' = a x + c y + e and y' = b x +
            // d y + f; skewX puts tan of the angle in c, skewY in b.
            step = {1.0, 0.0, std::tan(values[0] * degrees), 1.0, 0.0, 0.0};
        } else if (name == "skewY" && n == 1) {
            step = {1.0, std::tan(values[0] * degrees), 0.0, 1.0, 0.0, 0.0};
        } else {
            return std::nullopt;
        }
        // Right-multiplying keeps the list's order: in "translate(10) scale(2)" a point is scaled
        // first and then moved, as SVG requires.
        result = result * step;
        // close counts from the scanner's position, since rest started there.
        scanner.skip(close + 1);
        scanner.skipSeparators();
    }
    return result;
}

// How a viewBox is fitted into a viewport of the given size.
Affine viewBoxTransform(const pugi::xml_node& node, double width, double height, bool& valid) {
    // An unreadable viewBox returns the identity with valid still true, so drawing goes on
    // unscaled.
    valid = true;
    Scanner scanner(node.attribute("viewBox").value());
    double box[4] = {0.0, 0.0, 0.0, 0.0};
    for (double& v : box) {
        if (!scanner.number(v)) return {};
    }
    if (!(box[2] > 0.0) || !(box[3] > 0.0)) {
        valid = false; // a viewBox of no size disables drawing
        return {};
    }
    // Example: viewBox "0 0 100 50" in a 200 × 200 viewport gives sx 2 and sy 4; meet keeps the
    // smaller, 2, and slice the larger, 4.
    double sx = width / box[2];
    double sy = height / box[3];
    const std::string_view aspect = trimmed(node.attribute("preserveAspectRatio").value());
    double alignX = 0.5, alignY = 0.5;
    if (aspect.rfind("none", 0) != 0) {
        const double s = aspect.find("slice") != std::string_view::npos ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = s;
        if (aspect.find("xMin") != std::string_view::npos) alignX = 0.0;
        if (aspect.find("xMax") != std::string_view::npos) alignX = 1.0;
        // The Y of an alignment such as xMidYMin is upper case; each part is found as a substring.
        if (aspect.find("YMin") != std::string_view::npos) alignY = 0.0;
        if (aspect.find("YMax") != std::string_view::npos) alignY = 1.0;
    } else {
        alignX = alignY = 0.0;
    }
    // Continuing the example with the default xMidYMid meet: tx = (200 − 100 × 2) × 0.5 = 0 and ty
    // = (200 − 50 × 2) × 0.5 = 50, which centres the drawing vertically.
    const double tx = (width - box[2] * sx) * alignX - box[0] * sx;
    const double ty = (height - box[3] * sy) * alignY - box[1] * sy;
    return {sx, 0.0, 0.0, sy, tx, ty};
}

bool inRange(Vec2 p) { return ImportedPath::inRange(p); }

// Nesting deeper than this is not drawn: no drawing program nests groups so deep.
constexpr std::size_t MaxNesting = 256;
// Each <use> adds one to an item's reference count; once it reaches this limit further references
// are skipped.
constexpr int MaxReferences = 32;

// One reader serves one read call; the members below hold that call's state.
class SvgDrawingReader {
  public:
    // path_ rounds halves down and gets a work budget scaled by the file's size; tolerance_ is 0.1
    // mm in model units, the fitting error allowed for curves.
    SvgDrawingReader(std::string_view bytes, const ReadRequest& request)
        : bytes_(bytes), request_(request),
          path_(request.colours, CoordinateRounding::HalfDown, importWorkBudget(bytes.size())),
          tolerance_(0.1 * modelUnitsPerMm(request.settings.machineType, request.settings.grid)) {}

    LoadResult read() {
        pugi::xml_document document;
        // No entity declarations are expanded (the parser knows none), so a small file
        // cannot grow into a large one.
        const pugi::xml_parse_result parsed =
            document.load_buffer(bytes_.data(), bytes_.size(), pugi::parse_default, pugi::encoding_auto);
        if (!parsed) {
            return LoadResult::refused(FormatErrorCode::Damaged,
                                       std::string("not a readable SVG drawing: ") + parsed.description() +
                                           " at byte " + std::to_string(parsed.offset),
                                       request_.settings);
        }
        const pugi::xml_node root = document.document_element();
        if (localName(root) != "svg") {
            return LoadResult::refused(FormatErrorCode::Damaged, "the file holds no SVG drawing", request_.settings);
        }
        // User units of the outermost drawing are pixels at 96 per inch unless its width and
        // height give it a true size.
        const double unitsPerPixel = 25.4 / 96.0 * modelUnitsPerMm(request_.settings.machineType, request_.settings.grid);
        // The factor in unitsPerPixel is 25.4 / 96 mm per pixel, about 0.265 mm. Without a viewBox
        // the viewport stays the identity and user units are only scaled by that.
        Affine viewport;
        bool valid = true;
        if (root.attribute("viewBox")) {
            Scanner scanner(root.attribute("viewBox").value());
            double box[4] = {0.0, 0.0, 0.0, 0.0};
            bool complete = true;
            // All four numbers are attempted even after one fails; complete records whether every
            // one was found.
            for (double& v : box) complete = scanner.number(v) && complete;
            // A width or height that is missing or in percent falls back to the viewBox size,
            // which makes that axis's scale 1.
            const double width = length(root.attribute("width").value()).value_or(box[2]);
            const double height = length(root.attribute("height").value()).value_or(box[3]);
            if (complete) viewport = viewBoxTransform(root, width, height, valid);
            // Where the drawing lies does not matter, as loading places it; its user
            // coordinates are kept as they are, so that whole numbers stay whole.
            viewport.e = viewport.f = 0.0;
        }
        // A zero or negative viewBox size disables the whole drawing; finish still runs on the
        // empty path.
        if (!valid) return finish();
        // viewport is applied first, then the scaling, taking viewBox units to pixels and pixels
        // to model units.
        walk(root, Affine::scaling(unitsPerPixel, unitsPerPixel) * viewport);
        return finish();
    }

  private:
    // One pending element: its node, the transform gathered from its ancestors, the inherited
    // visibility and its depth.
    struct Item {
        pugi::xml_node node;
        Affine transform;
        bool visible;
        std::size_t depth;
        int references = 0; // how many <use> references led here
    };

    LoadResult finish() {
        // Out-of-range geometry is reported before a spent budget, naming the first shape that
        // left the range.
        if (path_.outOfRange()) {
            return LoadResult::refused(FormatErrorCode::OutOfRange, outsideElement_ + " lies beyond what a pattern can hold",
                                       request_.settings);
        }
        if (path_.overBudget()) return LoadResult::refused(FormatErrorCode::TooLarge, path_.overBudgetMessage(), request_.settings);
        LoadResult result;
        result.settings = request_.settings;
        std::vector<PatternElement>& elements = path_.elements();
        std::int32_t counter = path_.elementCounter();
        // The stitch path runs through the shapes in the order the drawing lists them.
        bridgeGaps(elements, counter, request_.colours);
        for (const PatternElement& element : elements) result.elements.emplace_back(element);
        result.elementCounter = counter;
        result.currentPoint = path_.currentPoint();
        result.skipped = std::move(skipped_);
        refuseIfNothingImported(result, path_.vanished());
        return result;
    }

    void skip(std::string_view kind) { countSkipped(skipped_, kind); }

    bool chargeWork(std::size_t amount) { return path_.charge(amount); }

    // A visit reads the element's attributes again (a referenced element at each reference).
    static std::size_t visitWork(const pugi::xml_node& node) {
        // Example: attributes totalling 160 bytes cost 1 + 10 = 11 units; a referenced element is
        // charged again at each reference.
        std::size_t bytes = 0;
        for (const pugi::xml_attribute& attribute : node.attributes()) bytes += std::strlen(attribute.value());
        return 1 + bytes / 16;
    }

    void walk(const pugi::xml_node& root, const Affine& rootTransform) {
        std::vector<Item> stack;
        pushChildren(stack, root, rootTransform, true, 0);
        // The walk ends early once the budget is spent or geometry left the range; finish turns
        // either into a refusal.
        while (!stack.empty() && !path_.overBudget() && !path_.outOfRange()) {
            // Copied, not referenced: visit pushes onto the stack, which may reallocate and would
            // leave a reference dangling.
            const Item item = stack.back();
            stack.pop_back();
            if (!chargeWork(visitWork(item.node))) return;
            visit(stack, item);
        }
    }

    void pushChildren(std::vector<Item>& stack, const pugi::xml_node& parent, const Affine& transform, bool visible,
                      std::size_t depth, int references = 0) {
        // Depth grows by one per level and per <use>, so this also ends long reference chains.
        if (depth >= MaxNesting) {
            skip("elements nested too deep");
            return;
        }
        // Pushed last to first, so that the drawing order is kept.
        const std::size_t first = stack.size();
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) stack.push_back({child, transform, visible, depth + 1, references});
        }
        // Example: children A, B, C are pushed as A B C and reversed to C B A, so A is popped and
        // drawn first.
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
    }

    void visit(std::vector<Item>& stack, const Item& item) {
        const pugi::xml_node node = item.node;
        const std::string_view name = localName(node);
        static constexpr std::string_view NotDrawn[] = {
            "defs",   "symbol",         "clipPath",       "mask",  "marker", "pattern",  "linearGradient",
            "radialGradient", "filter", "style", "script", "metadata", "title", "desc", "namedview", "font"};
        // A symbol is drawn only where a reference puts it.
        const bool referencedSymbol = name == "symbol" && item.references > 0;
        // A symbol reached through <use> gets past this test; one met in the ordinary walk is not
        // drawn.
        if (!referencedSymbol && std::find(std::begin(NotDrawn), std::end(NotDrawn), name) != std::end(NotDrawn)) return;
        const std::string_view namespaceUri = node.name();
        // An element with a namespace prefix other than svg, such as an editor's own element, is
        // left out with its children.
        if (namespaceUri.find(':') != std::string_view::npos && namespaceUri.rfind("svg:", 0) != 0) return;

        // display:none hides the element and everything inside it; it is counted once as a hidden
        // element.
        if (property(node, "display") == "none") {
            skip("hidden element");
            return;
        }
        bool visible = item.visible;
        const std::string_view visibility = property(node, "visibility");
        // Visibility is inherited, but a child saying visible shows again inside a hidden group,
        // which is why hidden groups are still walked.
        if (visibility == "hidden" || visibility == "collapse") visible = false;
        if (visibility == "visible") visible = true;

        Affine transform = item.transform;
        if (node.attribute("transform")) {
            const std::optional<Affine> own = transformList(node.attribute("transform").value());
            // A transform that cannot be read or gives non-finite values skips the element and
            // everything beneath it.
            if (!own || !own->isFinite()) {
                skip(std::string(name) + " (unreadable transform)");
                return;
            }
            transform = transform * *own;
        }
        if (!transform.isFinite()) return;

        // Containers pass their transform and visibility on; a referenced symbol keeps its
        // reference count for its children.
        if (name == "g" || name == "a" || name == "switch" || (name == "symbol" && item.references > 0)) {
            pushChildren(stack, node, transform, visible, item.depth, item.references);
            return;
        }
        if (name == "use") {
            use(stack, item, node, transform, visible);
            return;
        }
        if (name == "svg") {
            // A drawing inside the drawing: its own viewport at (x, y).
            const double x = lengthOr(node, "x", 0.0), y = lengthOr(node, "y", 0.0);
            Affine inner = transform * Affine::translation(x, y);
            if (node.attribute("viewBox")) {
                bool valid = true;
                const Affine box = viewBoxTransform(node, lengthOr(node, "width", 0.0), lengthOr(node, "height", 0.0), valid);
                if (!valid) return;
                inner = inner * box;
            }
            pushChildren(stack, node, inner, visible, item.depth);
            return;
        }
        const bool shape = name == "path" || name == "line" || name == "polyline" || name == "polygon" || name == "rect" ||
                           name == "circle" || name == "ellipse";
        if (!shape) {
            // Flowed text is text to the quilter as much as text is.
            if (name == "flowRoot") skip("text");
            if (name == "text" || name == "image" || name == "foreignObject") skip(name);
            return;
        }
        // A hidden shape is counted as left out; its containers were still walked so that visible
        // shapes inside them are drawn.
        if (!visible) {
            skip("hidden element");
            return;
        }
        // transform_ and stepKind_ are read by the geometry helpers below for this one shape only.
        transform_ = transform;
        stepKind_ = std::nullopt;
        const std::string_view cls = node.attribute("class").value();
        // A path marked korva-step or korva-cstep becomes Step or CStep elements instead of lines.
        if (name == "path" && (cls == "korva-step" || cls == "korva-cstep")) {
            stepKind_ = cls == "korva-step" ? ElementKind::Step : ElementKind::CStep;
        }
        bool ok = true;
        // Each shape reader returns false on unreadable data; what it drew before that point stays
        // in the pattern.
        if (name == "path") ok = pathData(node.attribute("d").value());
        if (name == "line") ok = line(node);
        if (name == "polyline" || name == "polygon") ok = points(node.attribute("points").value(), name == "polygon");
        if (name == "rect") ok = rect(node);
        if (name == "circle") ok = ellipse(node, true);
        if (name == "ellipse") ok = ellipse(node, false);
        if (!ok) skip(std::string(name) + " (unreadable)");
        // Only the first shape that left the range is named; finish puts that name in its refusal.
        if (path_.outOfRange() && outsideElement_.empty()) {
            outsideElement_ = "the " + std::string(name) + " element";
            if (const std::string_view id = node.attribute("id").value(); !id.empty()) outsideElement_ += " \"" + std::string(id) + "\"";
        }
    }

    // Geometry the pattern cannot hold refuses the drawing: the element is not counted as left out.
    bool outside() {
        // Returns true so that the caller does not also count the shape as unreadable.
        path_.markOutOfRange();
        return true;
    }

    // A reference to an element elsewhere in the drawing (in defs, typically), drawn here
    // moved by (x, y). References nest at most MaxReferences deep, which also ends one that
    // leads back to itself.
    void use(std::vector<Item>& stack, const Item& item, const pugi::xml_node& node, const Affine& transform, bool visible) {
        // href is looked at first, then xlink:href.
        std::string_view href = node.attribute("href").value();
        if (href.empty()) href = node.attribute("xlink:href").value();
        if (href.size() < 2 || href.front() != '#') {
            skip("use (reference outside the drawing)");
            return;
        }
        // The id table is built at the first reference only.
        if (ids_.empty()) collectIds(node.root());
        const auto target = ids_.find(std::string(href.substr(1)));
        if (target == ids_.end()) {
            skip("use (reference not found)");
            return;
        }
        if (item.references >= MaxReferences) {
            skip("use (refers to itself or nests too deep)");
            return;
        }
        if (item.depth >= MaxNesting) {
            skip("elements nested too deep");
            return;
        }
        // The target gets this <use>'s transform moved by (x, y); its own transform attribute is
        // applied when it is visited.
        const Affine moved = transform * Affine::translation(lengthOr(node, "x", 0.0), lengthOr(node, "y", 0.0));
        // Pushed alone on top of the stack, the target is drawn next, where the <use> stands in
        // the drawing order.
        stack.push_back({target->second, moved, visible, item.depth + 1, item.references + 1});
    }

    void collectIds(const pugi::xml_node& root) {
        std::vector<pugi::xml_node> pending{root};
        while (!pending.empty()) {
            const pugi::xml_node node = pending.back();
            pending.pop_back();
            // With duplicate ids, emplace keeps the node this walk reaches first.
            if (const pugi::xml_attribute id = node.attribute("id")) ids_.emplace(id.value(), node);
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() == pugi::node_element) pending.push_back(child);
            }
        }
        // Keeps ids_ non-empty after a search that found no ids, so use does not walk the tree
        // again at each reference.
        if (ids_.empty()) ids_.emplace("", pugi::xml_node()); // looked for once only
    }

    // ---- Geometry into pieces ----

    Vec2 toModel(Vec2 p) const { return transform_.apply(p); }

    bool lineTo(Vec2 from, Vec2 to) {
        const Vec2 a = toModel(from), b = toModel(to);
        // Either end beyond what a pattern holds refuses the drawing.
        if (!inRange(a) || !inRange(b)) return outside();
        if (stepKind_) {
            // A step's ends are converted by path_ and the step takes the request's step colour.
            path_.addElement(PatternElement::step(*stepKind_, path_.toModel(a), path_.toModel(b), request_.colours.step, 1, 1));
        } else {
            // A line as the drawing gives it, even of no length, as the DXF reader keeps one:
            // a pattern exported either way reads back the same.
            path_.addLineAsRead(a, b, false);
        }
        return true;
    }

    // Only the 2 × 2 part: the direction vectors u and v of an ellipse must not be moved by the
    // translation.
    Vec2 linear(Vec2 v) const { return {transform_.a * v.x + transform_.c * v.y, transform_.b * v.x + transform_.d * v.y}; }

    // Fits a curve given in model units; its ends are put exactly on `from` and `to` (user
    // units), where the neighbouring pieces start and end.
    bool curveTo(const CurveFunction& curve, double t0, double t1, Vec2 from, Vec2 to, int minimumPieces) {
        // pieces_ is one buffer reused for every curve.
        pieces_.clear();
        const GridRounding grid = path_.gridRounding();
        FitWork work = path_.fitWork(1);
        const bool fitted = fitCurve(curve, t0, t1, tolerance_, pieces_, minimumPieces, &grid, &work);
        path_.settle(work);
        // A spent budget ends the curve quietly; finish reports it as too large.
        if (work.exhausted) return true;
        if (!fitted) return false;
        if (pieces_.empty()) return true;
        // The fitted ends are set to the exact mapped end points, so a curve and its neighbouring
        // lines meet with no gap left by the fit.
        pieces_.front().start = toModel(from);
        pieces_.back().end = toModel(to);
        for (const CurvePiece& piece : pieces_) {
            if (!inRange(piece.start) || !inRange(piece.end) || !inRange(piece.through)) return outside();
        }
        path_.addPieces(pieces_);
        return true;
    }

    // Bezier curves keep their form under an affine map: their control points are mapped.
    bool cubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
        const Vec2 q0 = toModel(p0), q1 = toModel(p1), q2 = toModel(p2), q3 = toModel(p3);
        return curveTo([&](double t) { return cubicBezier(q0, q1, q2, q3, t); }, 0.0, 1.0, p0, p3, 1);
    }
    bool quadratic(Vec2 p0, Vec2 p1, Vec2 p2) {
        const Vec2 q0 = toModel(p0), q1 = toModel(p1), q2 = toModel(p2);
        return curveTo([&](double t) { return quadraticBezier(q0, q1, q2, t); }, 0.0, 1.0, p0, p2, 1);
    }
    // centre + cos(t) u + sin(t) v, given in user units, as a curve in model units.
    bool ellipticArc(Vec2 centre, Vec2 u, Vec2 v, double t0, double t1, Vec2 from, Vec2 to, int minimumPieces) {
        const Vec2 c = toModel(centre), mu = linear(u), mv = linear(v);
        return curveTo([&](double t) { return c + std::cos(t) * mu + std::sin(t) * mv; }, t0, t1, from, to, minimumPieces);
    }

    // The elliptical arc of path data, from its end points to its centre form.
    bool arcTo(Vec2 p1, double rx, double ry, double rotationDegrees, bool large, bool sweep, Vec2 p2) {
        // Identical end points draw nothing.
        if (p1.x == p2.x && p1.y == p2.y) return true;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        // A zero radius makes the arc a straight line; negative radii were made positive above.
        if (rx == 0.0 || ry == 0.0) return lineTo(p1, p2);
        const double phi = rotationDegrees * Pi / 180.0;
        const double cs = std::cos(phi), sn = std::sin(phi);
        const double dx = (p1.x - p2.x) / 2.0, dy = (p1.y - p2.y) / 2.0;
        const double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
        const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        // Radii too small to join the ends are scaled up until they just do. Example: from (0, 0)
        // to (10, 0) with rx = ry = 2, x1 is −5 and y1 0, lambda is 25 / 4 = 6.25 and both radii
        // become 2 × 2.5 = 5.
        if (lambda > 1.0) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double rx2 = rx * rx, ry2 = ry * ry;
        const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
        double coefficient = denominator > 0.0 ? std::sqrt(std::max(0.0, (rx2 * ry2 - denominator) / denominator)) : 0.0;
        // Two ellipses pass through both ends; equal large and sweep flags negate the coefficient
        // and take the other centre.
        if (large == sweep) coefficient = -coefficient;
        const double cxp = coefficient * rx * y1 / ry, cyp = -coefficient * ry * x1 / rx;
        // In the example the coefficient is 0, so the centre is the midpoint (5, 0).
        const Vec2 centre{cs * cxp - sn * cyp + (p1.x + p2.x) / 2.0, sn * cxp + cs * cyp + (p1.y + p2.y) / 2.0};
        // In the example theta1 = atan2(0, −1) = π and theta2 = atan2(0, 1) = 0.
        const double theta1 = std::atan2((y1 - cyp) / ry, (x1 - cxp) / rx);
        const double theta2 = std::atan2((-y1 - cyp) / ry, (-x1 - cxp) / rx);
        double delta = theta2 - theta1;
        // delta is turned to follow the sweep direction: in the example −π becomes π with sweep 1,
        // a half circle.
        if (sweep && delta < 0.0) delta += 2.0 * Pi;
        if (!sweep && delta > 0.0) delta -= 2.0 * Pi;
        if (!std::isfinite(delta) || !isFinite(centre)) return false;
        const auto local = [&](double t) {
            const double ex = rx * std::cos(t), ey = ry * std::sin(t);
            return Vec2{centre.x + cs * ex - sn * ey, centre.y + sn * ex + cs * ey};
        };
        // A circle under a transform that keeps circles becomes a single piece through start,
        // middle and end; steps and ellipses are fitted instead.
        if (rx == ry && transform_.keepsCircles() && !stepKind_) {
            // A circular arc stays the one arc it is, however flat.
            const Vec2 a = toModel(p1), m = toModel(local(theta1 + delta / 2.0)), b = toModel(p2);
            if (!inRange(a) || !inRange(m) || !inRange(b)) return outside();
            path_.addPiece({true, a, m, b});
            return true;
        }
        // An arc of more than half a turn is fitted with at least two pieces.
        return ellipticArc(centre, {cs * rx, sn * rx}, {-sn * ry, cs * ry}, theta1, theta1 + delta, p1, p2,
                           std::fabs(delta) > Pi ? 2 : 1);
    }

    bool pathData(std::string_view data) {
        Scanner s(data);
        // All three points are in user units; previous holds the last command letter in upper
        // case, which S and T need for their reflected control point.
        Vec2 current, subpathStart, lastControl;
        char previous = 0;
        char command = 0;
        bool ok = true;
        while (!s.atEnd()) {
            // One work unit per segment; when the budget is spent the path ends here and finish
            // refuses the drawing.
            if (!chargeWork(1)) return true;
            const char c = s.peek();
            // A letter starts a new command; digits with no letter repeat the last one.
            if (std::isalpha(static_cast<unsigned char>(c))) {
                command = c;
                s.advance();
            } else if (command == 0) {
                return false;
            }
            // After a moveto, further coordinate pairs are linetos.
            const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
            // Relative commands add the current point to each coordinate pair.
            const Vec2 base = relative ? current : Vec2{};
            double v[7];
            const auto read = [&](int n) {
                for (int i = 0; i < n; ++i) {
                    if (!s.number(v[i])) return false;
                }
                return true;
            };
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
            switch (upper) {
            case 'M':
                if (!read(2)) return false;
                current = subpathStart = base + Vec2{v[0], v[1]};
                command = relative ? 'l' : 'L';
                break;
            case 'L': {
                if (!read(2)) return false;
                const Vec2 to = base + Vec2{v[0], v[1]};
                ok = lineTo(current, to) && ok;
                current = to;
                break;
            }
            case 'H': {
                if (!read(1)) return false;
                const Vec2 to{relative ? current.x + v[0] : v[0], current.y};
                ok = lineTo(current, to) && ok;
                current = to;
                break;
            }
            case 'V': {
                if (!read(1)) return false;
                const Vec2 to{current.x, relative ? current.y + v[0] : v[0]};
                ok = lineTo(current, to) && ok;
                current = to;
                break;
            }
            case 'C': {
                if (!read(6)) return false;
                const Vec2 c1 = base + Vec2{v[0], v[1]}, c2 = base + Vec2{v[2], v[3]}, to = base + Vec2{v[4], v[5]};
                ok = cubic(current, c1, c2, to) && ok;
                lastControl = c2;
                current = to;
                break;
            }
            case 'S': {
                if (!read(4)) return false;
                // Example: after C ending at (10, 10) with second control (8, 10), the first
                // control here is (12, 10), the mirror through the current point; after any other
                // command it is the current point.
                const Vec2 c1 = (previous == 'C' || previous == 'S') ? current + (current - lastControl) : current;
                const Vec2 c2 = base + Vec2{v[0], v[1]}, to = base + Vec2{v[2], v[3]};
                ok = cubic(current, c1, c2, to) && ok;
                lastControl = c2;
                current = to;
                break;
            }
            case 'Q': {
                if (!read(4)) return false;
                const Vec2 c1 = base + Vec2{v[0], v[1]}, to = base + Vec2{v[2], v[3]};
                ok = quadratic(current, c1, to) && ok;
                lastControl = c1;
                current = to;
                break;
            }
            case 'T': {
                if (!read(2)) return false;
                const Vec2 c1 = (previous == 'Q' || previous == 'T') ? current + (current - lastControl) : current;
                const Vec2 to = base + Vec2{v[0], v[1]};
                ok = quadratic(current, c1, to) && ok;
                lastControl = c1;
                current = to;
                break;
            }
            case 'A': {
                bool large = false, sweep = false;
                // Three numbers (rx, ry, rotation), two flags, then the end point into v[3] and
                // v[4].
                if (!read(3) || !s.flag(large) || !s.flag(sweep) || !s.number(v[3]) || !s.number(v[4])) return false;
                const Vec2 to = base + Vec2{v[3], v[4]};
                ok = arcTo(current, v[0], v[1], v[2], large, sweep, to) && ok;
                current = to;
                break;
            }
            case 'Z':
                // The closing line is drawn only when the path is not already back at its start.
                if (current.x != subpathStart.x || current.y != subpathStart.y) ok = lineTo(current, subpathStart) && ok;
                current = subpathStart;
                command = 0; // a number after Z is an error
                break;
            default:
                return false;
            }
            previous = upper;
        }
        return ok;
    }

    // A length attribute in user units; missing or unreadable gives 0.
    static double attribute(const pugi::xml_node& node, const char* name) { return lengthOr(node, name, 0.0); }

    bool line(const pugi::xml_node& node) {
        return lineTo({attribute(node, "x1"), attribute(node, "y1")}, {attribute(node, "x2"), attribute(node, "y2")});
    }

    bool points(std::string_view text, bool closed) {
        Scanner s(text);
        std::vector<Vec2> list;
        double x = 0.0, y = 0.0;
        // Coordinates are read in pairs; a lone trailing number is dropped.
        while (s.number(x) && s.number(y)) {
            if (!chargeWork(1)) return true;
            list.push_back({x, y});
        }
        bool ok = true;
        for (std::size_t i = 1; i < list.size(); ++i) ok = lineTo(list[i - 1], list[i]) && ok;
        // A polygon of two points is not closed, which would retrace its one line.
        if (closed && list.size() > 2) ok = lineTo(list.back(), list.front()) && ok;
        return ok;
    }

    bool rect(const pugi::xml_node& node) {
        const double x = attribute(node, "x"), y = attribute(node, "y");
        const double w = attribute(node, "width"), h = attribute(node, "height");
        if (!(w > 0.0) || !(h > 0.0)) return true; // not drawn
        // A missing or negative radius takes the other one.
        double rx = lengthOr(node, "rx", -1.0);
        double ry = lengthOr(node, "ry", -1.0);
        if (rx < 0.0) rx = ry;
        if (ry < 0.0) ry = rx;
        // Radii are clamped to half the size: rx 30 on a rect 40 wide becomes 20, and the top and
        // bottom straight parts then have no length.
        rx = std::min(rx, w / 2.0);
        ry = std::min(ry, h / 2.0);
        bool ok = true;
        if (rx <= 0.0 || ry <= 0.0) {
            ok = lineTo({x, y}, {x + w, y}) && ok;
            ok = lineTo({x + w, y}, {x + w, y + h}) && ok;
            ok = lineTo({x + w, y + h}, {x, y + h}) && ok;
            return lineTo({x, y + h}, {x, y}) && ok;
        }
        // Clockwise on the screen from the end of the top left corner, each corner a quarter ellipse.
        const auto corner = [&](Vec2 centre, double from) {
            const auto local = [&](double t) { return Vec2{centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)}; };
            return ellipticArc(centre, {rx, 0.0}, {0.0, ry}, from, from + Pi / 2.0, local(from), local(from + Pi / 2.0), 1);
        };
        // straight skips edges of no length, which occur when a radius has been clamped to half a
        // side.
        const auto straight = [&](Vec2 a, Vec2 b) { return (a.x == b.x && a.y == b.y) || lineTo(a, b); };
        ok = straight({x + rx, y}, {x + w - rx, y}) && ok;
        // With SVG's y pointing down, angle −π/2 is the top of the ellipse; the corners run
        // clockwise on screen, from −π/2 at top right, 0 at bottom right, π/2 at bottom left and π
        // at top left.
        ok = corner({x + w - rx, y + ry}, -Pi / 2.0) && ok;
        ok = straight({x + w, y + ry}, {x + w, y + h - ry}) && ok;
        ok = corner({x + w - rx, y + h - ry}, 0.0) && ok;
        ok = straight({x + w - rx, y + h}, {x + rx, y + h}) && ok;
        ok = corner({x + rx, y + h - ry}, Pi / 2.0) && ok;
        ok = straight({x, y + h - ry}, {x, y + ry}) && ok;
        return corner({x + rx, y + ry}, Pi) && ok;
    }

    bool ellipse(const pugi::xml_node& node, bool circle) {
        const Vec2 c{attribute(node, "cx"), attribute(node, "cy")};
        const double rx = circle ? attribute(node, "r") : attribute(node, "rx");
        const double ry = circle ? rx : attribute(node, "ry");
        if (!(rx > 0.0) || !(ry > 0.0)) return true; // not drawn
        const auto local = [&](double t) { return Vec2{c.x + rx * std::cos(t), c.y + ry * std::sin(t)}; };
        if (rx == ry && transform_.keepsCircles()) {
            // A full circle is two half circles from angle 0.
            const Vec2 a = toModel(local(0.0)), b = toModel(local(Pi / 2.0)), d = toModel(local(Pi)),
                       e = toModel(local(1.5 * Pi));
            if (!inRange(a) || !inRange(d) || !inRange(b) || !inRange(e)) return outside();
            // Each half circle is one piece through its quarter point: a to d through b, then d
            // back to a through e.
            path_.addPiece({true, a, b, d});
            path_.addPiece({true, d, e, a});
            return true;
        }
        // A full turn, fitted with at least four pieces.
        return ellipticArc(c, {rx, 0.0}, {0.0, ry}, 0.0, 2.0 * Pi, local(0.0), local(0.0), 4);
    }

    // A view of the caller's bytes, kept only for read; both it and request_ must outlive the
    // reader.
    std::string_view bytes_;
    const ReadRequest& request_;
    ImportedPath path_;
    double tolerance_;
    Affine transform_;
    std::optional<ElementKind> stepKind_;
    std::vector<CurvePiece> pieces_;
    std::vector<SkippedKind> skipped_;
    // Empty until the first <use> asks for an id.
    std::unordered_map<std::string, pugi::xml_node> ids_;
    // Empty until a shape first leaves the range.
    std::string outsideElement_;
};

} // namespace

LoadResult readSvg(std::string_view bytes, const ReadRequest& request) {
    return SvgDrawingReader(bytes, request).read();
}

LoadResult readSvgz(std::string_view bytes, const ReadRequest& request) {
    // Drawings compress a few times over; far more is a file made to expand.
    const std::size_t limit = (std::size_t{8} << 20) + 32 * bytes.size();
    z_stream stream{};
    // 16 + the largest window: gzip framing.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return LoadResult::refused(FormatErrorCode::Damaged, "the compressed drawing cannot be unpacked", request.settings);
    }
    std::string text;
    std::size_t fed = 0;
    int status = Z_OK;
    char buffer[1 << 15];
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && fed < bytes.size()) {
            // avail_in is an unsigned int, so input is fed in pieces of at most 1 GiB.
            const std::size_t chunk = std::min<std::size_t>(bytes.size() - fed, 1U << 30);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
            stream.avail_in = static_cast<uInt>(chunk);
            fed += chunk;
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof buffer - stream.avail_out;
        // Refused on any inflate error, or when all input is fed, nothing more came out and the
        // stream has not ended: a file cut short.
        if ((status != Z_OK && status != Z_STREAM_END) || (produced == 0 && stream.avail_in == 0 && fed == bytes.size() &&
                                                           status != Z_STREAM_END)) {
            inflateEnd(&stream);
            return LoadResult::refused(FormatErrorCode::Damaged, "the compressed drawing is cut short or damaged",
                                       request.settings);
        }
        // Checked before appending, so text never grows past the limit.
        if (text.size() + produced > limit) {
            inflateEnd(&stream);
            return LoadResult::refused(FormatErrorCode::Damaged,
                                       "the compressed drawing expands to more than " + std::to_string(limit) + " bytes",
                                       request.settings);
        }
        text.append(buffer, produced);
    }
    inflateEnd(&stream);
    // readSvg gets the inflated text, so its work budget scales with the inflated size.
    return readSvg(text, request);
}

} // namespace korva
