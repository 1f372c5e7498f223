// Gems are taken the moment the unlock is tapped, before the choosing
// animation ends, so closing the shop mid-animation can never give a skin
// for free; the skin itself is stored when the animation ends (or at once
// when it is the page's last). The preview and the thumbnails are filmed off
// to the side of the board by cameras of their own.
#include "game/rewards/SkinScreen.h"

#include <algorithm>

#include "game/ads/OltrixMgr.h"
#include "game/analytics/Analytics.h"
#include "game/rewards/PreviewCamera.h"
#include "game/rewards/PreviewCameraUI.h"
#include "game/rewards/PreviewSkin.h"
#include "game/rewards/SkinDataView.h"
#include "game/rope/GameConstants.h"
#include "game/rope/KnobMesh.h"
#include "game/ui/FontMgr.h"
#include "platform/core/CollectionExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/routine/CorvelScheduler.h"
#include "platform/sdk/Sdks.h"
#include "platform/tween/TweenExtensions.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace tanglo {

namespace {

// Where the preview and the thumbnails are filmed, well away from the board
// and from the gift screen's preview.
constexpr float kPreviewX = -1000.f;
// The thumbnail spots run from here towards smaller x, away from the preview at -1000, so adding
// skins never brings a thumbnail closer to the preview's camera.
constexpr float kThumbnailsX = -2000.f;
// The distance between neighbouring thumbnail spots. It has to stay wider than what one thumbnail
// camera sees, or the next skin's knob would show in the picture.
constexpr float kThumbnailSpacing = 10.f;
constexpr int kThumbnailSide = 192;

// The sheet keeps its controls above the strip a banner ad covers.
constexpr float kBannerRoom = 150.f;
// The sheet's height budget, measured down from its top edge: pages from 150 to 750, dots at 765,
// the two buttons from 820 to 1000, then the policy links above the banner strip. Changing one of
// these sizes means checking the ones below it.
constexpr float kPanelHeight = 1250.f;
constexpr float kScrollTop = 150.f;
constexpr float kScrollHeight = 600.f;
constexpr float kGridSpacing = 30.f;
// Above the preview: the gem counter's row.
constexpr float kTopRoom = 190.f;
// The size the preview is built at in Build. FitToScreen resizes it by scaling with side /
// kPreviewSide, so this and the 480 x 480 given there must change together.
constexpr float kPreviewSide = 480.f;
constexpr float kMinPreview = 320.f;

// Page colours: green, blue and purple, with a darker shade for the close
// button and the tab.
constexpr uint32_t kPageColors[SkinScreen::PageCount] = {0x47B86AFF, 0x3F86E0FF, 0x9B4FD8FF};
// Both colour tables are indexed by page, in the order RarityOfPage uses: 0 Common, 1 Rare, 2
// Legendary. The lowest byte is the alpha, so FF is opaque.
constexpr uint32_t kPageDarkColors[SkinScreen::PageCount] = {0x2E8A4EFF, 0x2A62B0FF, 0x7132A8FF};

TintedSprite Tinted(const char* shape, uint32_t rgba) {
    return {Sprite::Shape(shape), UIFactory::Rgba(rgba)};
}

// A button that shows as bare text: its face is fully transparent, and the label fills the same
// rectangle.
Button& TextButton(Node& parent, const std::string& name, const UIPlace& place,
                   const std::string& text, int fontSize, Color color) {
    Button& button = UIFactory::MakeButton(parent, name, place, "roundedRect", Color::Clear());
    UIFactory::Label(button.node(), "Label", UIPlace::Fill(), text, fontSize, color);
    return button;
}

// A camera filming one skin's knob on its own, as a still for the shop.
void BuildThumbnail(Node& studio, const SkinPtr& skin, int index) {
    // Each skin gets a spot of its own, index times 10 units to the left. The skin with index 3 is
    // at local x -30, which is -2030 in the world once the studio stands at kThumbnailsX.
    Node& spot = studio.CreateChild(skin->SkinName);
    spot.SetLocalPosition({-kThumbnailSpacing * static_cast<float>(index), 0, 0});
    Node& eye = spot.CreateChild("Camera");
    eye.SetLocalPosition({0, 0, -3});
    // The knob's radius comes to 0.8 of the orthographic size, which leaves a margin around it in
    // the picture.
    eye.AddComponent<Camera>().orthographicSize = KnobMesh::Radius / 0.8f;
    RenderTexture& film = eye.AddComponent<RenderTexture>();
    // The link between the film and the cards is this name: InitSkinItemView and
    // UpdateSkinViewState ask for the sprite called skin->Thumbnail, so the texture has to carry
    // exactly that name.
    film.textureName = skin->Thumbnail;
    film.width = film.height = kThumbnailSide;
    film.still = true;
    Node& model = spot.CreateChild("Knob");
    model.AddComponent<MeshFilter>().SetMesh(KnobMesh::For(skin->KnobShape));
    model.AddComponent<MeshRenderer>().SetSharedMaterial(skin->Material);
    // A preview angle of exactly zero counts as not given, and the skin's ordinary angle is used.
    // A record that needs an untilted picture must therefore leave both angles at zero.
    bool noPreviewAngle = skin->PreviewAngle == Vector3(0.f);
    model.SetEulerAngles(noPreviewAngle ? skin->Angle : skin->PreviewAngle);
}

template <class T>
void SetActive(const Ref<T>& c, bool active) {
    if (c) c->node().SetActive(active);
}

// A node switches itself, while a component is switched through the node it sits on, hence the two
// overloads. For a Ref<Node> this one wins over the template, and a null reference is ignored.
void SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void TintedSprite::ApplyTo(Image& image) const {
    image.SetSprite(sprite);
    image.SetColor(tint);
}

// The one mapping from page to rarity, used to fill the pages, to count locked skins and to draw
// one. Any index outside 1 and 2, negative ones included, gives Common, which agrees with
// OnUnlockClicked falling back to page 0.
SkinRarity SkinScreen::RarityOfPage(int page) {
    switch (page) {
        case 1:
            return SkinRarity::Rare;
        case 2:
            return SkinRarity::Legendary;
        default:
            return SkinRarity::Common;
    }
}

// Makes the node tree, stores references to its parts in the new screen and leaves the root
// switched off. No listener is attached and no card exists yet: Init does both, and needs
// SkinManager set before it runs because the pages are filled from it. The preview set-up and the
// thumbnail studio are separate nodes of the world, not children of the canvas, so switching the
// shop's root off does not switch them off.
SkinScreen& SkinScreen::Build(Node& canvas) {
    Node& root = UIFactory::Panel(canvas, "SkinScreen", UIPlace::Fill());
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    group.SetAlpha(0.f);
    SkinScreen& screen = root.AddComponent<SkinScreen>();
    screen.MainCanvasGroup = &group;

    screen.UnlockButtonDefaultSprite = Tinted("roundedRect", 0x4CD964FF);
    screen.UnlockButtonDisabledSprite = Tinted("roundedRect", 0x8E94A8FF);
    // These tables let one loop fill the nine fields, entry p belonging to page p. A further page
    // would need an entry here, in the colour tables, in OnPageChanged, in RarityOfPage, in the
    // page lists below and in Titles.
    TintedSprite* backgrounds[] = {&screen.CommonBg, &screen.RareBg, &screen.LegendaryBg};
    TintedSprite* closes[] = {&screen.CommonCloseBg, &screen.RareCloseBg, &screen.LegendaryCloseBg};
    TintedSprite* tabs[] = {&screen.CommonButtonBg, &screen.RareButtonBg,
                            &screen.LegendaryButtonBg};
    for (int p = 0; p < PageCount; ++p) {
        *backgrounds[p] = Tinted("roundedRect", kPageColors[p]);
        *closes[p] = Tinted("circle", kPageDarkColors[p]);
        *tabs[p] = Tinted("pill", kPageDarkColors[p]);
    }

    // Catches touches, so the board below stays out of reach while the shop
    // is open; the board still shows faintly through it.
    Image& backdrop = UIFactory::Picture(root, "Backdrop", UIPlace::Backdrop(), "roundedRect",
                                         UIFactory::Rgba(0x161C38F2), true);
    // With no corner radius the rounded shape becomes a plain rectangle, so the board does not
    // peep out at the screen's corners.
    backdrop.SetShapeParam("cornerRadius", 0.f);

    // The turning preview of the active skin, above the sheet.
    // FitToScreen places it in the room the sheet leaves.
    Node& previewScreen =
        UIFactory::Panel(root, "SkinPreviewScreen", UIPlace::At({0.5f, 0}, {0, 0}, {480, 480}));
    CanvasGroup& previewGroup = previewScreen.AddComponent<CanvasGroup>();
    previewGroup.SetAlpha(0.f);
    screen.SkinPreviewScreen = &previewGroup;
    UIFactory::Picture(previewScreen, "Glow", UIPlace::Center({0, 0}, {480, 480}), "glow",
                       UIFactory::Rgba(0x8FB8FF66));
    UIFactory::Picture(previewScreen, "Pedestal", UIPlace::Center({0, -165}, {290, 70}), "circle",
                       UIFactory::Rgba(0x0000004D));
    Node& previewPicture =
        UIFactory::Panel(previewScreen, "Preview", UIPlace::Center({0, 0}, {440, 440}));
    PreviewCameraUI& previewUi = previewPicture.AddComponent<PreviewCameraUI>();
    previewScreen.SetActive(false);

    // The sheet with the pages, sliding up from below.
    Node& panelNode = UIFactory::Panel(root, "Panel", UIPlace::Fill());
    RectTransform& panel = *RectTransform::Of(panelNode);
    // Stretched across the screen with 20 units free on either side. It starts 30 units below the
    // screen's bottom and is 30 taller to make up for it, so at full scale its top edge stands at
    // kPanelHeight. FitToScreen counts on that, and on the pivot being at the bottom, when it
    // scales the sheet.
    panel.Set({0, 0}, {1, 0}, {0.5f, 0}, {0, -30}, {-40, kPanelHeight + 30});
    screen.Panel = &panel;
    Image& pageBg = panelNode.AddComponent<Image>();
    pageBg.SetShapeParam("cornerRadius", 64.f);
    pageBg.SetShapeParam("lip", 14.f);
    pageBg.SetRaycastTarget(true);
    screen.CommonBg.ApplyTo(pageBg);
    screen.PageBg = &pageBg;

    Button& tab =
        UIFactory::MakeButton(panelNode, "Hoops", UIPlace::At({0, 1}, {40, -50}, {190, 84}), "pill",
                              UIFactory::Rgba(kPageDarkColors[0]));
    UIFactory::Label(tab.node(), "Label", UIPlace::Fill(), "PINS", 44, Color::White());
    screen.Hoops = &tab;

    screen.Title =
        &UIFactory::Label(panelNode, "Title", UIPlace::At({0.5f, 1}, {0, -40}, {560, 110}),
                          Titles[0], 80, Color::White());

    Button& close = UIFactory::MakeButton(panelNode, "CloseButton", UIPlace::Fill(), "circle",
                                          UIFactory::Rgba(kPageDarkColors[0]));
    // Hung from the sheet's top right corner with its pivot in the middle. It starts at the hidden
    // height; Show moves it to CloseButtonShownY once the sheet has arrived, and Hide moves it
    // back.
    RectTransform::Of(close.node())
        ->Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-80, CloseButtonHiddenY}, {112, 112});
    auto* closeFace = close.node().GetComponent<Image>();
    closeFace->SetShapeParam("outline", 6.f);
    UIFactory::Picture(close.node(), "Cross", UIPlace::Center({0, 0}, {50, 50}), "cross",
                       Color::White());
    screen.CloseButton = &close;
    screen.closeButtonImage = closeFace;

    // The pages: a masked view one page wide, the pages side by side in it.
    Node& scrollNode = UIFactory::Panel(panelNode, "Scroll", UIPlace::Fill());
    RectTransform::Of(scrollNode)
        ->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -kScrollTop}, {0, kScrollHeight});
    Image& catcher = scrollNode.AddComponent<Image>();
    // Invisible but still a raycast target, so a drag that starts in the gaps between the cards
    // lands on the scroll view too.
    catcher.SetColor(Color::Clear());
    catcher.SetRaycastTarget(true);
    scrollNode.AddComponent<RectMask2D>();
    PagedScrollView& scroll = scrollNode.AddComponent<PagedScrollView>();
    screen.Scroll = &scroll;
    Node& content = UIFactory::Panel(scrollNode, "Content", UIPlace::Fill());
    const char* pageNames[] = {"CommonPage", "RarePage", "LegendaryPage"};
    Ref<Node>* pages[] = {&screen.CommonPage, &screen.RarePage, &screen.LegendaryPage};
    for (int p = 0; p < PageCount; ++p) {
        Node& page = UIFactory::Panel(content, pageNames[p], UIPlace::Fill());
        GridLayoutGroup& grid = page.AddComponent<GridLayoutGroup>();
        grid.SetSpacing({kGridSpacing, kGridSpacing});
        grid.SetConstraint(GridConstraint::FixedColumnCount);
        grid.SetConstraintCount(3);
        grid.SetChildAlignment(TextAnchor::MiddleCenter);
        *pages[p] = &page;
    }
    scroll.SetContent(RectTransform::Of(content));
    // Makes one card on a page. Populate calls it for each place, and names count from one: index
    // 0 becomes "Item1".
    screen.ItemTemplate = [](Node& page, int itemIndex) -> SkinDataView& {
        return SkinDataView::Build(page, "Item" + std::to_string(itemIndex + 1));
    };

    Node& dots =
        UIFactory::Panel(panelNode, "PageDots",
                         UIPlace::At({0.5f, 1}, {0, -kScrollTop - kScrollHeight - 15}, {200, 30}));
    // The dots sit 56 units apart around the middle: page 0 at x -56, page 1 at 0 and page 2 at
    // 56. ShowPageDots sets their real tint and size.
    for (int p = 0; p < PageCount; ++p)
        screen.PageDots[static_cast<size_t>(p)] = &UIFactory::Picture(
            dots, "Dot" + std::to_string(p + 1),
            UIPlace::Center({(static_cast<float>(p) - 1.f) * 56.f, 0}, {28, 28}), "circle",
            Color::White());

    // The two buttons under the pages: unlock for gems, gems for a video.
    const float buttonsY = -kScrollTop - kScrollHeight - 70;
    // Counted from the sheet's bottom, which lies 30 below the screen's. The links' lower edge is
    // thus at 195 on the sheet and 165 on the screen, 15 above the banner strip. At full scale
    // their top, at 235, stays 15 below the unlock and watch buttons.
    const float linksY = kBannerRoom + 30 + 15;
    // Each takes half the sheet's width, however wide the screen is.
    Button& unlock = UIFactory::MakeButton(panelNode, "UnlockRandomButton", UIPlace::Fill(),
                                           "roundedRect", Color::White());
    // Width is half the sheet less 30, and the shift of 5 to the right splits that into 20 free on
    // the left and 10 on the right. The watch button mirrors it with -5, so the gap between the
    // two is 20 as well.
    RectTransform::Of(unlock.node())->Set({0, 1}, {0.5f, 1}, {0.5f, 1}, {5, buttonsY}, {-30, 180});
    Image& unlockFace = *unlock.node().GetComponent<Image>();
    unlockFace.SetShapeParam("cornerRadius", 48.f);
    unlockFace.SetShapeParam("lip", 12.f);
    screen.UnlockButtonDefaultSprite.ApplyTo(unlockFace);
    UIFactory::Label(unlock.node(), "Label", UIPlace::Center({0, 34}, {440, 80}), "UNLOCK", 56,
                     Color::White());
    screen.UnlockCostText =
        &UIFactory::Label(unlock.node(), "UnlockCostText", UIPlace::Center({-40, -36}, {240, 70}),
                          "500", 54, Color::White(), TextAnchor::MiddleRight);
    UIFactory::Picture(unlock.node(), "Gem", UIPlace::Center({120, -36}, {60, 60}), "gem",
                       UIFactory::Rgba(0x3AD4FFFF))
        .SetShapeParam("outline", 4.f);
    screen.UnlockRandomButton = &unlock;

    Button& watch = UIFactory::MakeButton(panelNode, "WatchButton", UIPlace::Fill(), "roundedRect",
                                          UIFactory::Rgba(0xFF9F1CFF));
    RectTransform::Of(watch.node())->Set({0.5f, 1}, {1, 1}, {0.5f, 1}, {-5, buttonsY}, {-30, 180});
    Image& watchFace = *watch.node().GetComponent<Image>();
    watchFace.SetShapeParam("cornerRadius", 48.f);
    watchFace.SetShapeParam("lip", 12.f);
    UIFactory::Picture(watch.node(), "Video", UIPlace::Center({-150, 0}, {100, 100}), "video",
                       Color::White());
    UIFactory::Label(watch.node(), "Label", UIPlace::Center({50, 34}, {300, 80}), "FREE", 56,
                     Color::White());
    UIFactory::Label(watch.node(), "Plus", UIPlace::Center({-30, -36}, {40, 70}), "+", 54,
                     Color::White(), TextAnchor::MiddleRight);
    screen.WatchPrizeText =
        &UIFactory::Label(watch.node(), "WatchPrizeText", UIPlace::Center({52, -36}, {120, 70}),
                          "250", 54, Color::White(), TextAnchor::MiddleLeft);
    UIFactory::Picture(watch.node(), "Gem", UIPlace::Center({138, -36}, {60, 60}), "gem",
                       UIFactory::Rgba(0x3AD4FFFF))
        .SetShapeParam("outline", 4.f);
    Image& loading = UIFactory::Picture(watch.node(), "Loading", UIPlace::Fill(), "roundedRect",
                                        UIFactory::Rgba(0x000000A0), true);
    loading.SetShapeParam("cornerRadius", 48.f);
    // Must stay the overlay's first child: UpdateWatchButtonState turns whatever GetChild(0)
    // returns. Filling three quarters of the ring leaves a gap, without which the turning could
    // not be seen.
    Image& spinner = UIFactory::Picture(
        loading.node(), "Spinner", UIPlace::Center({0, 0}, {100, 100}), "ring", Color::White());
    spinner.SetShapeParam("thickness", 14.f);
    spinner.SetType(ImageType::Filled);
    spinner.SetFillMethod(FillMethod::Radial360);
    spinner.SetFillAmount(0.75f);
    loading.node().SetActive(false);
    screen.watchButtonLoading = &loading;
    screen.WatchButton = &watch;

    screen.CustomPolicy =
        &TextButton(panelNode, "CustomPolicy", UIPlace::At({0.5f, 0}, {-220, linksY}, {400, 70}),
                    "User Agreement", 40, UIFactory::Rgba(0xFFFFFFC0));
    screen.SceretPolicy =
        &TextButton(panelNode, "SceretPolicy", UIPlace::At({0.5f, 0}, {220, linksY}, {400, 70}),
                    "Privacy Policy", 40, UIFactory::Rgba(0xFFFFFFC0));

    // The preview set-up: the model the PreviewSkin dresses, filmed into a
    // 512 x 512 texture that the preview picture shows.
    World& world = canvas.world();
    Node& environment = world.CreateNode("SkinPreviewEnvironment");
    environment.SetPosition({kPreviewX, 0, 0});
    Node& eye = environment.CreateChild("PreviewCamera");
    eye.SetLocalPosition({0, 0, -3});
    // Framed a little looser than the thumbnails: the knob's radius is 0.7 of the orthographic
    // size here, against 0.8 there.
    eye.AddComponent<Camera>().orthographicSize = KnobMesh::Radius / 0.7f;
    PreviewCamera& camera = eye.AddComponent<PreviewCamera>();
    camera.PreviewCameraUi = &previewUi;
    camera.SetAllUIImages();
    Node& model = environment.CreateChild("previewObject");
    model.AddComponent<MeshFilter>().SetMesh(KnobMesh::For("ball"));
    tanglo::PreviewSkin& preview = model.AddComponent<tanglo::PreviewSkin>();
    preview.previewObject = &model.AddComponent<MeshRenderer>();
    preview.TurnSpeed = PreviewTurnSpeed;
    // Kept off while the shop is closed, so the preview is not filmed for nothing. Show and Hide
    // switch it.
    environment.SetActive(false);
    screen.SkinPreviewEnvironment = &environment;
    screen.PreviewSkin = &preview;

    Node& studio = world.CreateNode("SkinThumbnails");
    studio.SetPosition({kThumbnailsX, 0, 0});
    screen.ThumbnailStudio = &studio;

    root.SetActive(false);
    return screen;
}

// Connects what Build made to the game: listeners, page contents, cards, then thumbnails. It is
// meant to run once, since another run would attach the listeners and build the cards a second
// time. The order matters: SkinsData has to be filled before Populate, which hides the cards that
// have no skin, and before BuildThumbnail, which walks the same lists. The catalogue is read here
// and not again, so SkinManager must have its records loaded by now.
void SkinScreen::Init() {
    if (CloseButton) CloseButton->onClick.AddListener([this] { OnCloseButtonClicked(); });
    if (WatchButton) WatchButton->onClick.AddListener([this] { OnWatchForGemClicked(); });
    if (UnlockRandomButton) UnlockRandomButton->onClick.AddListener([this] { OnUnlockClicked(); });
    if (CustomPolicy) CustomPolicy->onClick.AddListener([this] { OpenUserAgreementNoCompany(); });
    if (SceretPolicy) SceretPolicy->onClick.AddListener([this] { OnSceretPolicyClicked(); });

    if (RectTransform* panel = Panel.Get()) {
        // The resting place is remembered before the sheet is moved, because Show slides back to
        // it and Hide takes its x from it. Moving down by the full unscaled height hides the sheet
        // at any scale up to 1, as the pivot is at its bottom.
        _panelOrigPosition = panel->anchoredPosition();
        panel->SetAnchoredPosition({_panelOrigPosition.x, -panel->rect().height});
    }
    if (CloseButton) _closeButtonRect = RectTransform::Of(CloseButton->node());
    if (Scroll) Scroll->onPageChanged.AddListener([this](int index) { OnPageChanged(index); });
    if (WatchPrizeText)
        WatchPrizeText->SetText(std::to_string(EconomyConstants::VideoWatchGemPrize));

    for (int p = 0; p < PageCount; ++p)
        SkinsData[static_cast<size_t>(p)] =
            SkinManager ? SkinManager->GetAllSkinsOf(RarityOfPage(p)) : std::vector<SkinPtr>{};
    // Cut to what a page can show, since SkinDataViews has SkinPerPage places for a page and the
    // later loops pair skins and cards by index.
    for (auto& page : SkinsData)
        if (page.size() > static_cast<size_t>(SkinPerPage)) {
            Debug::LogError("SkinScreen: a page shows " + std::to_string(SkinPerPage) + " skins; " +
                            std::to_string(page.size() - SkinPerPage) +
                            " of this rarity are left out of the shop");
            page.resize(SkinPerPage);
        }

    if (Node* page = CommonPage.Get(); page && page->parent()) {
        const RectTransform* area = RectTransform::Of(*page->parent());
        auto* grid = page->GetComponent<GridLayoutGroup>();
        if (area && grid) {
            // Two rows have to fit with one gap between them and one above and below. With a
            // height of 600 and a spacing of 30 the side is (600 - 90) / 2 = 255, and 255 * 2 + 90
            // is 600 again. The common page's grid sets the size for all three pages.
            float side = (area->rect().height - 3.f * grid->spacing().y) * 0.5f;
            for (const Ref<Node>& p : {CommonPage, RarePage, LegendaryPage})
                if (p)
                    if (auto* g = p->GetComponent<GridLayoutGroup>()) g->SetCellSize({side, side});
        }
    }

    _currentRarity = SkinRarity::Common;
    ShowPageDots(0);
    Populate(0, CommonPage.Get());
    Populate(1, RarePage.Get());
    Populate(2, LegendaryPage.Get());

    // Every skin's thumbnail, filmed over the game's first frames (a few a
    // frame) and kept, so opening the shop costs no filming.
    if (Node* studio = ThumbnailStudio.Get()) {
        // The index runs on across the pages, so two skins of different rarities never share a
        // spot in the studio.
        int index = 0;
        for (const auto& page : SkinsData)
            for (const SkinPtr& skin : page) BuildThumbnail(*studio, skin, index++);
        studio->SetActive(true);
    }

    UpdateWatchButtonState(true);
    if (PreviewSkin)
        if (Node* holder = PreviewSkin->node().parent()) holder->SetActive(false);
}

// Builds SkinPerPage cards whatever the number of skins; InitSkinItemView switches the surplus
// ones off. A missing page or template leaves the page empty and its views null, which the later
// updates skip.
void SkinScreen::Populate(int pageIndex, Node* page) {
    if (!page || !ItemTemplate) return;
    for (int i = 0; i < SkinPerPage; ++i) {
        SkinDataView& view = ItemTemplate(*page, i);
        SkinDataViews[static_cast<size_t>(pageIndex)][static_cast<size_t>(i)] = &view;
        InitSkinItemView(pageIndex, i);
    }
}

// The one-time half of setting up a card: thumbnail and tap listener. What changes with play is
// left to UpdateSkinViewState, which can run as often as needed without adding listeners.
void SkinScreen::InitSkinItemView(int pageIndex, int itemIndex) {
    SkinDataView* view =
        SkinDataViews[static_cast<size_t>(pageIndex)][static_cast<size_t>(itemIndex)].Get();
    if (!view) return;
    const auto& skins = SkinsData[static_cast<size_t>(pageIndex)];
    bool has = itemIndex < static_cast<int>(skins.size());
    view->node().SetActive(has);
    if (!has) return;
    if (view->Thumbnail)
        view->Thumbnail->SetSprite(Sprite::Named(skins[static_cast<size_t>(itemIndex)]->Thumbnail));
    // The listener keeps the two indices rather than the skin; OnItemClicked looks the skin up and
    // checks its state at the moment of the tap.
    if (view->Button)
        view->Button->onClick.AddListener(
            [this, pageIndex, itemIndex] { OnItemClicked(pageIndex, itemIndex); });
    UpdateSkinViewState(pageIndex, itemIndex);
}

// Brings one card in line with the catalogue: no skin switches it off, a locked skin disables it,
// and an unlocked one is selected or deselected by whether it is worn. Indices out of range are
// ignored. The unlock test comes first, so a locked skin never shows as selected, even if its name
// is stored as active.
void SkinScreen::UpdateSkinViewState(int pageIndex, int itemIndex) {
    if (pageIndex < 0 || pageIndex >= PageCount || itemIndex < 0 || itemIndex >= SkinPerPage)
        return;
    SkinDataView* view =
        SkinDataViews[static_cast<size_t>(pageIndex)][static_cast<size_t>(itemIndex)].Get();
    if (!view) return;
    const auto& skins = SkinsData[static_cast<size_t>(pageIndex)];
    bool has = itemIndex < static_cast<int>(skins.size());
    view->node().SetActive(has);
    if (!has || !SkinManager) return;
    const SkinPtr& skin = skins[static_cast<size_t>(itemIndex)];
    if (!SkinManager->IsSkinUnlocked(*skin)) {
        view->Disable();
        return;
    }
    if (SkinManager->IsSkinActive(*skin))
        view->Select();
    else
        view->Deselect();
    if (view->Thumbnail) view->Thumbnail->SetSprite(Sprite::Named(skin->Thumbnail));
}

void SkinScreen::UpdatePageItemsState(int pageIndex) {
    for (int i = 0; i < SkinPerPage; ++i) UpdateSkinViewState(pageIndex, i);
}

void SkinScreen::UpdateAllPages() {
    // A closed shop is not refreshed. Nothing is lost by that, as Show calls this again after
    // switching the root on, which is why it must do so in that order.
    if (!node().activeSelf()) return;
    for (int p = 0; p < PageCount; ++p) UpdatePageItemsState(p);
}

// Ends the movements that Show and Hide would otherwise fight over when one interrupts the other.
// The choosing sequence is deliberately not among them: its completion unlocks a skin whose gems
// are already taken. The preview's fade is ended by the two methods that start it.
void SkinScreen::StopScreenTweens() {
    if (Panel) Tweens::Kill(*Panel);
    if (PageBg) Tweens::Kill(*PageBg);
    if (MainCanvasGroup) Tweens::Kill(*MainCanvasGroup);
    if (_closeButtonRect) Tweens::Kill(*_closeButtonRect);
}

namespace {

// Slides a rectangle to an anchored position. The rectangle is passed as the tween's target, which
// is what lets StopScreenTweens end it by component; the lambdas hold a Ref and do nothing if the
// rectangle is destroyed on the way.
TweenHandle MoveAnchored(RectTransform& rt, Vector2 to, float duration) {
    Ref<RectTransform> ref = &rt;
    return Tweens::To(
        rt, [ref] { return ref ? ref->anchoredPosition() : Vector2(0.f); },
        [ref](Vector2 v) {
            if (ref) ref->SetAnchoredPosition(v);
        },
        to, duration);
}

TweenHandle FadeGroup(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> ref = &group;
    return Tweens::To(
        group, [ref] { return ref ? ref->alpha() : 0.f; },
        [ref](float a) {
            if (ref) ref->SetAlpha(a);
        },
        alpha, duration);
}

}  // namespace

// Fits sheet and preview to the screen in canvas units. A height of 1920 gives (1920 - 510) /
// 1250, above 1, so the sheet keeps its full 1250; the room left is 480, the preview's side 440
// and its bottom edge at 1270. A height of 1440 gives 0.744: the sheet is 930 high, the room 320,
// the side 280 and the bottom edge at 950. Below 1260 the sheet stays at 0.6 and the preview gives
// way, down to 192.
void SkinScreen::FitToScreen() {
    const RectTransform* area = RectTransform::Of(node());
    const Canvas* canvas = area ? area->rootCanvas() : nullptr;
    const CanvasScaler* scaler = canvas ? canvas->GetComponent<CanvasScaler>() : nullptr;
    if (!scaler || !Panel) return;
    // From the screen itself: the canvas's rectangle follows it only once
    // the layout is next rebuilt.
    Vector2 pixels{static_cast<float>(tanglo::Screen::width()),
                   static_cast<float>(tanglo::Screen::height())};
    float factor = scaler->ScaleFactorFor(pixels);
    // Written as a negated comparison so that a factor that is not a number is turned away as well
    // as zero or less, before the division below.
    if (!(factor > 0.f)) return;
    Vector2 size = pixels / factor;
    // LateUpdate asks every frame; the work is done again only when the size has changed, as after
    // a rotation.
    if (size == _fittedFor) return;
    _fittedFor = size;
    // A short screen (a tablet) shrinks the sheet, so the preview keeps
    // room between it and the gem counter.
    float scale = std::clamp((size.y - kTopRoom - kMinPreview) / kPanelHeight, 0.6f, 1.f);
    Panel->node().SetLocalScale({scale, scale, 1.f});
    if (!SkinPreviewScreen) return;
    // The preview's pivot is its bottom edge, where it scales from.
    float panelTop = kPanelHeight * scale;
    float room = size.y - panelTop - kTopRoom;
    float side = std::clamp(room - 40.f, kMinPreview * 0.6f, kPreviewSide);
    Node& preview = SkinPreviewScreen->node();
    if (RectTransform* rt = RectTransform::Of(preview))
        rt->SetAnchoredPosition({0.f, panelTop + (room - side) * 0.5f});
    preview.SetLocalScale({side / kPreviewSide, side / kPreviewSide, 1.f});
}

void SkinScreen::LateUpdate() {
    FitToScreen();
}

// Opens the shop in stages: the root fades in while the sheet slides up, and the close button and
// the preview follow once the sheet has arrived. It can interrupt a running Hide, because that
// one's delayed switch-off and its tweens are stopped first and the new tweens start from wherever
// things stand.
void SkinScreen::Show() {
    // A hide still running must not switch the reopened shop off.
    CorvelScheduler::Stop(_hideRoutine);
    node().SetActive(true);
    if (GemPanel) GemPanel->SetParent(&node(), false);
    FitToScreen();

    StopScreenTweens();
    SetActive(SkinPreviewEnvironment, true);

    if (MainCanvasGroup) FadeGroup(*MainCanvasGroup, 1.f, FadeTime);
    if (RectTransform* panel = Panel.Get()) {
        Ref<SkinScreen> self = this;
        MoveAnchored(*panel, _panelOrigPosition, PanelShowTime)
            .SetEase(Ease::OutCirc)
            .OnComplete([self] {
                if (!self) return;
                if (RectTransform* close = self->_closeButtonRect.Get())
                    MoveAnchored(*close, {close->anchoredPosition().x, CloseButtonShownY},
                                 CloseButtonTime)
                        .SetEase(Ease::OutBack);
                // The preview is switched on before the skin is put on it, and both wait for the
                // sheet to stop moving.
                self->EnableSkinPreviewScreen();
                if (self->SkinManager) self->SkinManager->UpdateSkinPreview();
            });
    }
    UpdateAllPages();
    // The balance may have changed since the shop was last open (gifts,
    // videos elsewhere): the price button shows what it buys now.
    UpdateUnlockButtonState();
    // The page turn waits a frame, as the root has only just been switched on.
    CorvelScheduler::RunNextFrame(*this, [this] { FocusOnCurrentSkinPage(); });
    // Asked at each opening: without a video ready the button is left out altogether rather than
    // greyed.
    if (WatchButton)
        WatchButton->node().SetActive(Sdks::Publisher().IsPlacementReady(VideoPlacement));
}

// The reverse of Show. The root has to stay on while the fade and the slide run, so it is switched
// off by a delayed call that waits the same FadeTime; Show cancels that call through _hideRoutine.
// A shop already switched off is left alone.
void SkinScreen::Hide() {
    if (!node().activeSelf()) return;
    StopScreenTweens();
    SetActive(SkinPreviewEnvironment, false);
    if (MainCanvasGroup) FadeGroup(*MainCanvasGroup, 0.f, FadeTime);
    DisableSkinPreviewScreen();
    if (RectTransform* panel = Panel.Get()) {
        Ref<RectTransform> close = _closeButtonRect;
        MoveAnchored(*panel, {_panelOrigPosition.x, -panel->rect().height}, FadeTime)
            .SetEase(Ease::InQuint)
            .OnStart([close] {
                if (close)
                    MoveAnchored(*close, {close->anchoredPosition().x, CloseButtonHiddenY},
                                 CloseButtonTime)
                        .SetEase(Ease::InBack);
            });
    }
    _hideRoutine =
        CorvelScheduler::RunDelayed(*this, FadeTime, [this] { node().SetActive(false); });
}

void SkinScreen::EnableSkinPreviewScreen() {
    CanvasGroup* group = SkinPreviewScreen.Get();
    if (!group) return;
    Tweens::Kill(*group);
    group->node().SetActive(true);
    FadeGroup(*group, 1.f, FadeTime);
}

void SkinScreen::DisableSkinPreviewScreen() {
    CanvasGroup* group = SkinPreviewScreen.Get();
    if (!group) return;
    // The opposite fade may still be running; without ending it both would write the same alpha,
    // and its completion could switch a reopened preview off.
    Tweens::Kill(*group);
    Ref<CanvasGroup> ref = group;
    FadeGroup(*group, 0.f, FadeTime).OnComplete([ref] {
        if (ref) ref->node().SetActive(false);
    });
}

// Opens the shop on the page of the skin being worn. Common, and having no active skin at all,
// both lead to page 0.
void SkinScreen::FocusOnCurrentSkinPage() {
    if (!Scroll || !SkinManager) return;
    SkinPtr active = SkinManager->CurrentHoopSkin();
    int page = 0;
    if (active && active->Rarity == SkinRarity::Legendary)
        page = 2;
    else if (active && active->Rarity == SkinRarity::Rare)
        page = 1;
    Scroll->GoToPage(page);
}

void SkinScreen::OnPageChanged(int index) {
    if (index < 0 || index >= PageCount) return;
    const TintedSprite* backgrounds[] = {&CommonBg, &RareBg, &LegendaryBg};
    const TintedSprite* closes[] = {&CommonCloseBg, &RareCloseBg, &LegendaryCloseBg};
    const TintedSprite* tabs[] = {&CommonButtonBg, &RareButtonBg, &LegendaryButtonBg};
    if (PageBg) backgrounds[index]->ApplyTo(*PageBg);
    if (closeButtonImage) closes[index]->ApplyTo(*closeButtonImage);
    // The cast yields null when the button has no target graphic or one that is not an Image, and
    // the tab then keeps its colour.
    if (Hoops)
        if (auto* face = dynamic_cast<Image*>(Hoops->targetGraphic())) tabs[index]->ApplyTo(*face);
    // Has to be set before UpdateUnlockButtonState runs below, since that counts the locked skins
    // of _currentRarity. The price comes from the scroll view's own page instead.
    _currentRarity = RarityOfPage(index);
    if (Title) {
        Title->SetText(Titles[index]);
        FontMgr::Replace(*Title);
    }
    ShowPageDots(index);
    UpdateUnlockButtonState();
    UpdateWatchButtonState(true);
}

void SkinScreen::ShowPageDots(int index) {
    for (int p = 0; p < PageCount; ++p)
        if (Image* dot = PageDots[static_cast<size_t>(p)].Get()) {
            // The dots for the other pages are white at 0x59, 89 of 255 or about 35 percent
            // opacity, and a quarter smaller in comparison with the current one's 1.25.
            dot->SetColor(p == index ? Color::White() : UIFactory::Rgba(0xFFFFFF59));
            dot->node().SetLocalScale(Vector3(p == index ? 1.25f : 1.f));
        }
}

int SkinScreen::GetCurrentPageUnlockCost() const {
    switch (Scroll ? Scroll->currentPage() : 0) {
        case 0:
            return EconomyConstants::CommonUnlockCost;
        case 1:
            return EconomyConstants::RareUnlockCost;
        case 2:
            return EconomyConstants::LegendaryUnlockCost;
        default:
            return 0;
    }
}

// Sets price, face and touchability. With nothing left to unlock the button is off. With too few
// gems, say 499 against a price of 500, it turns grey but can still be tapped, because
// OnUnlockClicked answers that tap by drawing attention to the watch button.
void SkinScreen::UpdateUnlockButtonState() {
    int count = SkinManager ? SkinManager->GetLockedSkinCountOf(_currentRarity) : 0;
    int cost = GetCurrentPageUnlockCost();
    if (UnlockCostText) UnlockCostText->SetText(std::to_string(cost));
    Button* button = UnlockRandomButton.Get();
    if (!button) return;
    if (count <= 0) {
        button->SetInteractable(false);
        return;
    }
    if (auto* face = dynamic_cast<Image*>(button->targetGraphic()))
        (GemCount() < cost ? UnlockButtonDisabledSprite : UnlockButtonDefaultSprite).ApplyTo(*face);
    // While a choice is running the button stays off until it ends.
    button->SetInteractable(!_choosing);
}

// The flag is set before the overlay is looked up, so OnWatchForGemClicked is held back even on a
// screen without one. The overlay shows exactly while taps are refused.
void SkinScreen::UpdateWatchButtonState(bool asAdReady) {
    _canClick = asAdReady;
    Image* loading = watchButtonLoading.Get();
    if (!loading) return;
    loading->node().SetActive(!asAdReady);
    if (loading->node().childCount() == 0) return;
    Node& spinner = *loading->node().GetChild(0);
    // One turn at a time: a second would double the speed.
    Tweens::Kill(spinner);
    // Each loop adds another 360 degrees at even speed, so the ring turns without a jerk where one
    // loop meets the next.
    Tweens::Rotate(spinner, {0, 0, 360}, SpinnerTurnTime, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
}

// Serves taps on the cards and also the end of an unlock, which puts the new skin on through here.
// A locked skin is ignored, so an unlock has to be stored before this is called; one already worn
// is ignored too, which spares a rebuild of the level.
void SkinScreen::OnItemClicked(int pageIndex, int itemIndex) {
    if (pageIndex < 0 || pageIndex >= PageCount || itemIndex < 0) return;
    const auto& skins = SkinsData[static_cast<size_t>(pageIndex)];
    if (itemIndex >= static_cast<int>(skins.size()) || !SkinManager) return;
    const SkinPtr& skin = skins[static_cast<size_t>(itemIndex)];
    if (!SkinManager->IsSkinUnlocked(*skin) || SkinManager->IsSkinActive(*skin)) return;
    SelectSkin(skin);
}

// The choice is stored before the level is rebuilt, since the active skin is read from the store
// and the rebuild would otherwise bring back the old one. The cards and the preview follow for the
// same reason.
void SkinScreen::SelectSkin(const SkinPtr& skin) {
    if (!skin || !SkinManager) return;
    SkinManager->SetSkinActive(*skin);
    SkinManager->OnSkinActivated(*skin);
    if (Host) Host->RebuildLevel();
    UpdateAllPages();
    SkinManager->UpdateSkinPreview();
}

// Checks the balance, draws a locked skin of the page's rarity, and either gives it at once or
// plays the choosing animation. The winner is settled before the animation, which merely ends on
// it. The early returns all come before the gems are taken, so a tap that finds no skin costs
// nothing.
void SkinScreen::OnUnlockClicked() {
    int cost = GetCurrentPageUnlockCost();
    if (GemCount() < cost) {
        PlayWatchButtonHighlightAnimation();
        return;
    }
    if (!SkinManager) return;
    int page = Scroll ? Scroll->currentPage() : 0;
    SkinRarity rarity = RarityOfPage(page);
    if (page < 0 || page >= PageCount) page = 0;
    int count = SkinManager->GetLockedSkinCountOf(rarity);
    SkinPtr selected = SkinManager->GetRandomSkin(rarity, false);
    const auto& skins = SkinsData[static_cast<size_t>(page)];
    // Compares pointers, not names: the page lists and the draw share the catalogue's own records.
    // The position found is also the card's index.
    auto at = std::find(skins.begin(), skins.end(), selected);
    if (!selected || at == skins.end()) {
        Debug::Log("Something bad happened. There is no available skin but we still show unlock?");
        return;
    }
    int selectedIndex = static_cast<int>(at - skins.begin());

    // With one locked skin left there is nothing to choose between, so it is unlocked and put on
    // without the animation.
    if (count == 1) {
        Analytics::OnSkinUnlock("SkinPage", selected->SkinName);
        SkinManager->UnlockSkin(*selected);
        OnItemClicked(page, selectedIndex);
        UpdateUnlockButtonState();
    } else {
        if (UnlockRandomButton) UnlockRandomButton->SetInteractable(false);
        Ref<SkinScreen> self = this;
        StartRandomChooseAnimation(page, selectedIndex, [self, selected, page, selectedIndex] {
            if (!self || !self->SkinManager) return;
            Analytics::OnSkinUnlock("SkinPage", selected->SkinName);
            // The order counts: the unlock is stored first, then the cards are refreshed, then the
            // skin is put on, which OnItemClicked would refuse for a locked one. The last call
            // sets the button for the new balance and whatever is still locked.
            self->SkinManager->UnlockSkin(*selected);
            self->UpdateAllPages();
            self->OnItemClicked(page, selectedIndex);
            if (self->UnlockRandomButton) self->UnlockRandomButton->SetInteractable(true);
            self->UpdateUnlockButtonState();
        });
    }
    SetGemCount(GemCount() - cost);
    RefreshGemCounter();
}

// Runs the glow over the locked cards of a page twice in random order and stops on the chosen one,
// then calls onFinished. Three locked skins make 3 + 3 + 1 = 7 stops. The caller must have checked
// that SkinManager is set and that selectedIndex lies on the page. This must start before the
// unlock is stored, or the winner would be missing from the two rounds.
void SkinScreen::StartRandomChooseAnimation(int pageIndex, int selectedIndex,
                                            std::function<void()> onFinished) {
    const auto& skins = SkinsData[static_cast<size_t>(pageIndex)];
    const auto& views = SkinDataViews[static_cast<size_t>(pageIndex)];
    Debug::Log("[SkinScreen] Skins on the page: " + std::to_string(skins.size()));
    std::vector<Ref<SkinDataView>> order;
    for (size_t i = 0; i < skins.size() && i < views.size(); ++i)
        if (!SkinManager->IsSkinUnlocked(*skins[i])) {
            Debug::Log(std::to_string(pageIndex) + " -- " + std::to_string(i));
            order.push_back(views[i]);
        }
    CollectionExtensions::Shuffle(order);
    std::vector<Ref<SkinDataView>> again = order;
    CollectionExtensions::Shuffle(again);
    order.insert(order.end(), again.begin(), again.end());
    order.push_back(views[static_cast<size_t>(selectedIndex)]);

    // Needed besides switching the button off: turning a page during the animation calls
    // UpdateUnlockButtonState, which would otherwise switch it on again.
    _choosing = true;
    // Kept as a member because both the steps and the completion go through it to set or clear the
    // glow. A card occurs in it more than once, which does no harm, as each occurrence is given
    // the same answer.
    _lastChoice = order;
    SequenceHandle sequence = Tweens::Sequence();
    for (size_t i = 0; i < order.size(); ++i) {
        Ref<SkinDataView> view = order[i];
        if (!view) continue;
        // The glow shows which card the choice is on while it punches.
        sequence.AppendCallback([this, view] {
            for (const Ref<SkinDataView>& v : _lastChoice)
                if (v) v->SetHighlighted(v == view);
        });
        sequence.Append(Tweens::PunchScale(view->node(), Vector3(0.1f), PunchTime, 10, 1.f));
        // The wait after a stop depends on its place: stop 0 waits PunchPause, stop 6 waits
        // PunchPause plus six times PunchPauseStep.
        sequence.Append(TweenExtensions::Wait(PunchPause + PunchPauseStep * static_cast<float>(i)));
    }
    Ref<SkinScreen> self = this;
    sequence.SetEase(Ease::Linear).OnComplete([self, onFinished = std::move(onFinished)] {
        if (self) {
            // Cleared before onFinished, whose UpdateUnlockButtonState would leave the button off
            // if the choice still counted as running.
            self->_choosing = false;
            for (const Ref<SkinDataView>& v : self->_lastChoice)
                if (v) v->SetHighlighted(false);
        }
        if (onFinished) onFinished();
    });
    sequence.SetTarget(*this);
    sequence.Play();
    _choice = sequence;
}

// Asks for a video and refuses further taps for WatchClickInterval, whether or not the video has
// ended by then. The reward arrives separately through the callback, which checks that the screen
// still exists.
void SkinScreen::OnWatchForGemClicked() {
    if (!_canClick) return;
    UpdateWatchButtonState(false);
    CorvelScheduler::RunDelayed(*this, WatchClickInterval,
                                [this] { UpdateWatchButtonState(true); });
    Ref<SkinScreen> self = this;
    OltrixMgr::WatchVideo(VideoPlacement, [self](bool finished) {
        if (self) self->VideoReward(finished);
    });
}

// A video broken off gives nothing. After the gems are added the unlock button is refreshed too,
// as the new balance may now cover the price.
void SkinScreen::VideoReward(bool finished) {
    if (!finished) return;
    Sdks::Publisher().CustomEvent("Video", VideoPlacement);
    SetGemCount(GemCount() + EconomyConstants::VideoWatchGemPrize);
    RefreshGemCounter();
    UpdateUnlockButtonState();
}

void SkinScreen::PlayWatchButtonHighlightAnimation() {
    if (!WatchButton) return;
    Node& button = WatchButton->node();
    // Shake and punch share this node as their target, so one call ends both before they start
    // afresh.
    Tweens::Kill(button);
    // Back to its resting size first, so a shake cut short never leaves it
    // shrunk or tilted.
    button.SetLocalScale(Vector3(WatchButtonRestScale));
    button.SetLocalRotation(Quaternion(1, 0, 0, 0));
    Tweens::ShakeRotation(button, 0.3f, {0, 0, 20}, 20, 20.f, true);
    Tweens::PunchScale(button, Vector3(0.1f), 0.3f, 10, 1.f);
}

void SkinScreen::OnCloseButtonClicked() {
    // Show moved the gem counter under the shop's root, so it has to go back to its home before
    // the shop closes, or it would vanish when Hide switches that root off.
    if (GemPanel && Host)
        if (Node* home = Host->GemPanelHome()) GemPanel->SetParent(home, false);
    if (Host) Host->ShowStartScreen();
}

void SkinScreen::OnSceretPolicyClicked() {
    Sdks::Publisher().OpenPrivacyPolicy();
}

void SkinScreen::OpenUserAgreementNoCompany() {
    Sdks::Publisher().OpenUserAgreement();
}

// The balance belongs to the host and is never kept here. Without a host it reads as zero and the
// two methods below do nothing.
int SkinScreen::GemCount() const {
    return Host ? Host->GemCount() : 0;
}

void SkinScreen::SetGemCount(int gems) {
    if (Host) Host->SetGemCount(gems);
}

void SkinScreen::RefreshGemCounter() {
    if (Host) Host->RefreshGemCounter();
}

}  // namespace tanglo
