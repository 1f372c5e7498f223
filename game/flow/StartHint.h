// The tap-to-start hint over a waiting board. It keeps its usual place
// when the board leaves it free there, and otherwise moves to the nearest
// spot where neither its hand nor its words lie on a piece, so the hint
// never hides a pin or a hole the player is about to plan for.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace tanglo {

class Camera;
class MeshRenderer;
class Node;
class Text;

class StartHint : public Component {
public:
    // Canvas units from the bottom of the screen to the hint's bottom edge
    // when nothing is in its way.
    static constexpr float HomeHeight = 640.f;
    // The lowest and highest bottom edge it may take, as shares of the
    // canvas height: above the banner, below the board's top row.
    static constexpr float LowestShare = 0.1f;
    static constexpr float HighestShare = 0.7f;
    // Canvas units between tries (twice that sideways), and kept clear
    // around every piece.
    static constexpr float Step = 10.f;
    static constexpr float Clearance = 8.f;

    Ref<Node> Hand;
    Ref<Text> Label;

    // Moves the hint for the board in play and the camera as it is now.
    void Place();
    // How many times it has looked for a spot: once per change of board,
    // screen or hint, not once per frame.
    int searches() const { return _searches; }
    // The screen rectangles (pixels) of the board's drawn pieces under
    // `root`, seen through `camera`.
    static std::vector<Rect> PieceRects(const Node& root, const Camera& camera);
    // The same appended to `out`; `scratch` holds the renderers found.
    static void AppendPieceRects(const Node& root, const Camera& camera, std::vector<Rect>& out,
                                 std::vector<MeshRenderer*>& scratch);

protected:
    void OnEnable() override { Place(); }
    // The camera follows the screen's shape, and a retry or a skip builds
    // another board under a hint that stays up.
    void LateUpdate() override { Place(); }

private:
    // What the last search was made for: the screen, the hint's parts and
    // every piece, as numbers.
    std::vector<float> _placedFor;
    int _searches = 0;
    // Scratch for each call, kept so a frame at rest allocates nothing.
    std::vector<float> _key;
    std::vector<Rect> _pieces;
    std::vector<MeshRenderer*> _renderers;
    // The words' laid-out box, and the text, size and rectangle it is for.
    std::string _inkText;
    int _inkFontSize = 0;
    TextAnchor _inkAlignment = TextAnchor::MiddleCenter;
    Rect _inkFor;
    Rect _inkBox;
};

}  // namespace tanglo
