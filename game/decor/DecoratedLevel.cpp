// The walls go under their own node so code that walks the board's pieces
// (the level's holes, sockets and pins) never meets them.
#include "game/decor/DecoratedLevel.h"

#include "game/decor/WallBuilder.h"
#include "game/level/LevelBuilder.h"

namespace tanglo {

LevelTemplate DecoratedLevel::MakeTemplate(std::shared_ptr<const LevelData> data) {
    LevelTemplate t = MakeLevelTemplate(data);
    if (!t.data || t.data->walls.empty()) return t;
    Template board = t.build;
    std::shared_ptr<const LevelData> d = t.data;
    t.build = [board, d](World& w, Node* parent) -> Node& {
        Node& root = board(w, parent);
        Node& walls = w.CreateNode(WallsName, &root);
        for (size_t i = 0; i < d->walls.size(); ++i) WallBuilder::Build(w, walls, d->walls[i], i);
        return root;
    };
    return t;
}

std::vector<LevelTemplate> DecoratedLevel::MakeTemplates(const std::vector<LevelData>& levels) {
    std::vector<LevelTemplate> out;
    out.reserve(levels.size());
    for (const LevelData& d : levels)
        out.push_back(MakeTemplate(std::make_shared<const LevelData>(d)));
    return out;
}

}  // namespace tanglo
