/*
 * Walks the tree below a node and equips the labels in it. Awake starts AutoReg at its own node;
 * AutoReg recurses and hands each child to RegComp, which ties an AutoFont to the child's Text.
 */
#include "game/ui/AutoRegisterFont.h"

#include "platform/core/MiscExtensions.h"
#include "game/ui/AutoFont.h"
#include "game/ui/FontMgr.h"
#include "platform/ui/Text.h"

namespace tanglo {

void AutoRegsterFont::Regster(Node& obj) {
    if (!obj.GetComponent<AutoFont>()) obj.AddComponent<AutoRegsterFont>();
}

void AutoRegsterFont::Awake() {
    AutoReg(node());
}

void AutoRegsterFont::AutoReg(Node& t) {
    MiscExtensions::ForEachChildren(t, [](Node& c) {
        if (c.childCount() > 0) AutoReg(c);
        RegComp(c);
    });
}

void AutoRegsterFont::RegComp(Node& obj) {
    Text* label = obj.GetComponent<Text>();
    if (!label) return;
    if (!label->richText()) {
        obj.AddComponent<AutoFont>().text = label;
        return;
    }
    AutoFont& font = obj.AddComponent<AutoFont>();
    FontMgr* mgr = FontMgr::Instance();
    // Without a FontMgr the label keeps its font but still gets its AutoFont.
    if (mgr && !mgr->richFontAsset.empty()) label->SetFont(mgr->richFontAsset);
    font.textMesh = label;
}

}  // namespace tanglo
