/*
 * Lays out a card of fixed notices and shows or hides it as one node. Build creates the controls,
 * stores the close button and leaves the root inactive. Init then connects that button to Hide, so
 * it has to run after Build. Show and Hide only switch the node, and the content is not rebuilt.
 */
#include "game/ui/NoticeUsView.h"

#include "game/ui/ScreenKit.h"
#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tanglo {

namespace {

const char* const kAbout =
    "Tanglo is a rope puzzle: drag each knob into the socket of its colour, wrap every pillar "
    "of that colour, and keep the ropes from crossing.";
const char* const kLicence =
    "Game code, levels and pictures: (c) the Tanglo team. All rights reserved.";
const char* const kFonts =
    "Text is set in WenQuanYi Micro Hei, (c) 2008-2009 The WenQuanYi Project Board of Trustees, "
    "used under the Apache License 2.0 (or the GPL 3 or later with the font exception).";
const char* const kLibraries =
    "Built with SDL2 (zlib licence), GLM, nlohmann/json and Tweeny (MIT), Boost (Boost "
    "Software Licence) and stb (public domain).";

}  // namespace

NoticeUsView& NoticeUsView::Build(Node& canvas) {
    Node& root = UIFactory::Panel(canvas, "NoticeUsView", UIPlace::Fill());
    NoticeUsView& view = root.AddComponent<NoticeUsView>();
    ScreenKit::Backdrop(root);
    Node& card = ScreenKit::Card(root, "Card", {0, 0}, {940, 1440}, "#NoticeTitle");
    Color ink = UIFactory::Rgba(ScreenKit::Ink), soft = UIFactory::Rgba(ScreenKit::SoftInk);
    UIFactory::Label(card, "Version", UIPlace::At({0.5f, 1}, {0, -140}, {840, 60}),
                     "Version " + Application::Version(), 38, soft);
    struct Block {
        const char* name;
        const char* heading;
        const char* text;
        float top, height;
    };
    // Tops are measured down from the card's top edge and leave 20 units between blocks: About
    // ends at 230 + 250 = 480 and Licence starts at 500. Libraries ends at 1160, so a taller text
    // means moving the blocks below it.
    const Block blocks[] = {
        {"About", "#NoticeAbout", kAbout, 230, 250},
        {"Licence", "#NoticeLicence", kLicence, 500, 170},
        {"Fonts", "#NoticeFonts", kFonts, 690, 250},
        {"Libraries", "#NoticeLibraries", kLibraries, 960, 200},
    };
    for (const Block& b : blocks) {
        Node& block =
            UIFactory::Panel(card, b.name, UIPlace::At({0.5f, 1}, {0, -b.top}, {840, b.height}));
        UIFactory::Label(block, "Heading", UIPlace::At({0.5f, 1}, {0, 0}, {840, 60}), b.heading, 44,
                         ink, TextAnchor::UpperLeft);
        // Stretched over the block, then made 70 shorter and moved down 35, so the bottom edge
        // stays and the top clears the 60-unit heading. About keeps 180 of its 250 units for text.
        UIFactory::Label(block, "Text", UIPlace{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -35}, {0, -70}},
                         b.text, 36, soft, TextAnchor::UpperLeft);
    }
    // A child of the root, not the card, so -605 counts from the root's centre.
    view.CloseButton =
        &ScreenKit::PillButton(root, "CloseButton", UIPlace::Center({0, -605}, {420, 130}),
                               "#NoticeClose", ScreenKit::Green);
    root.SetActive(false);
    return view;
}

void NoticeUsView::Init() {
    node().SetActive(false);
    if (CloseButton) CloseButton->onClick.AddListener([this] { Hide(); });
}

void NoticeUsView::Show() {
    node().SetActive(true);
}

void NoticeUsView::Hide() {
    node().SetActive(false);
}

}  // namespace tanglo
