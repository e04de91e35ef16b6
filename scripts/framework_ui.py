#!/usr/bin/env python3
"""Writes the framework's page layouts as content templates:

  content/templates/framework_pages.json    the pages and pop-ups on the framework object
  content/templates/framework_samples.json  the five sample scenes' screens

The layouts are written here, not by hand in JSON, so every page shares one look and one
set of sizes. Both canvases lay out for 1280 x 720 and match width and height halfway, so
a landscape phone (19.5:9) and a desktop window (16:9, 16:10) both fit every panel.

    ./scripts/framework_ui.py          # rewrite both files
    ./scripts/framework_ui.py --check  # fail when the files differ from what this writes
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content" / "templates"

WHITE = [1, 1, 1, 1]
DIM = [0, 0, 0, 0.65]
PANEL = [0.1, 0.11, 0.13, 0.96]
GREEN = [0.2, 0.62, 0.3, 0.95]
BLUE = [0.2, 0.42, 0.75, 0.95]
ORANGE = [0.85, 0.5, 0.15, 0.95]
GREY = [0.35, 0.36, 0.4, 0.95]
RED = [0.75, 0.2, 0.2, 0.95]
GOLD = [1, 0.82, 0.25, 1]


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def full():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def node(name, components, children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = list(children)
    return n


def image(color, sprite="ui_panel", raycast=None):
    f = {"sprite": sprite, "color": color}
    if raycast is not None:
        f["raycastTarget"] = raycast
    return {"type": "Image", "fields": f}


def text(s, size=26, color=WHITE, align=4):
    return {"type": "Text", "fields": {"text": s, "fontSize": size, "alignment": align, "color": color,
                                       "raycastTarget": False}}


def label(name, s, pos=(0, 0), size=(500, 50), font=26, color=WHITE, anchor=(0.5, 0.5), align=4):
    return node(name, [rect(pos, size, anchor), text(s, font, color, align)])


OBJ = None  # set per builder: the path of the object holding the called component


def call(component, op, args=None, obj=None):
    c = {"object": obj or component, "component": component, "op": op}
    if args is not None:
        c["args"] = args
    return c


def button(name, caption, pos, size=(300, 70), calls=(), color=GREEN, font=24, extra=(), active=True,
           anchor=(0.5, 0.5)):
    comps = [rect(pos, size, anchor), image(color, "ui_button"),
             {"type": "Button", "refs": {"onClick": list(calls)}} if calls else {"type": "Button"},
             {"type": "ButtonClickEffect"}]
    comps.extend(extra)
    return node(name, comps, [node("Label", [full(), text(caption, font)])], active)


def page(name, component, fields, refs, panel_size, children, dim=True, active=True):
    """A full-screen page: a dimmed backdrop holding its sliding panel "PopUp"."""
    comps = [full()]
    if dim:
        comps.append(image(DIM, "ui_solid"))
    comp = {"type": component}
    if fields:
        comp["fields"] = fields
    if refs:
        # Reference paths start at the template's root; the page sits right below it.
        comp["refs"] = {k: ([name + "/" + x for x in v] if isinstance(v, list) else name + "/" + v)
                        for k, v in refs.items()}
    comps.append(comp)
    popup = node("PopUp", [rect((0, 0), panel_size), image(PANEL)], children)
    return node(name, comps, [popup], active)


def title(s, y, font=40, color=WHITE, width=600):
    return label("Title", s, (0, y), (width, 60), font, color)


def canvas_root(name, order, components, children, comment):
    return {"name": name, "comment": comment, "components": [
        rect((0, 0), (0, 0), (0, 0), (1, 1)),
        {"type": "Canvas", "fields": {"sortingOrder": order}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster"}] + components, "children": children}


# ---- the framework's pages --------------------------------------------------------------

SHOWCASE_GUNS = [5, 9, 13, 17]  # the offered gun ids, parallel to the showcase objects
SHOWCASE_COLORS = [[0.55, 0.3, 0.2, 1], [0.25, 0.45, 0.3, 1], [0.3, 0.3, 0.55, 1], [0.5, 0.45, 0.2, 1]]


def daily_gift():
    P = "PopUp"
    return page("DailyGiftPage", "DailyGiftPage", {}, {
        "PopUp": P, "ClaimDouble": P + "/Btn_ClaimDouble", "Claim": P + "/Btn_Claim",
        "CloseBtn": P + "/Btn_Close", "RewardValueTxt": P + "/RewardValue", "CoinEffect": P + "/CoinEffect"},
        (640, 440), [
            title("DAILY GIFT", 170),
            label("Desc", "Your gift for coming back today", (0, 110), (560, 40), 22),
            label("RewardValue", "1000", (0, 40), (400, 80), 64, GOLD),
            label("CoinsCaption", "COINS", (0, -15), (300, 36), 22, GOLD),
            node("CoinEffect", [rect((0, 40), (260, 260)), image([1, 0.85, 0.3, 0.35], "ui_round", False)],
                 active=False),
            button("Btn_ClaimDouble", "CLAIM 2X  (VIDEO)", (-150, -140), (280, 74),
                   [call("DailyGiftPage", "ClaimVideoBtnClick", obj=None)], ORANGE),
            button("Btn_Claim", "CLAIM", (150, -140), (280, 74), [call("DailyGiftPage", "ClaimBtnClick", obj=None)]),
            button("Btn_Close", "X", (295, 195), (56, 56), [call("DailyGiftPage", "Close", obj=None)], RED, 26),
        ])


def offline_earnings():
    P = "PopUp"
    return page("OfflineEarningsPage", "OfflineEarningsPage", {}, {
        "PopUp": P, "ClaimDouble": P + "/Btn_ClaimDouble", "Claim": P + "/Btn_Claim",
        "CoinsTxt": P + "/Coins", "CoinsBlastEffect": P + "/CoinsBlast"},
        (640, 440), [
            title("OFFLINE EARNINGS", 170),
            label("Desc", "Your men held the line while you were away", (0, 110), (580, 40), 22),
            label("Coins", "0", (0, 40), (400, 80), 64, GOLD),
            label("CoinsCaption", "COINS", (0, -15), (300, 36), 22, GOLD),
            node("CoinsBlast", [rect((0, 40), (260, 260)), image([1, 0.85, 0.3, 0.35], "ui_round", False)],
                 active=False),
            button("Btn_ClaimDouble", "CLAIM 2X  (VIDEO)", (-150, -140), (280, 74),
                   [call("OfflineEarningsPage", "Claim_DoubleClick", obj=None)], ORANGE),
            button("Btn_Claim", "CLAIM", (150, -140), (280, 74),
                   [call("OfflineEarningsPage", "ClaimBtnClick", obj=None)]),
        ])


def welcome_gift():
    P = "PopUp"
    return page("WelcomeGiftPage", "WelcomeGiftPage", {}, {
        "PopUp": P, "ClaimBtn": P + "/Btn_Claim", "Desc": P + "/Desc"},
        (640, 400), [
            title("WELCOME, SURVIVOR!", 140),
            label("Desc", "Take these coins to arm yourself for the siege", (0, 60), (580, 80), 24),
            label("Gift", "GIFT", (0, -20), (300, 60), 44, GOLD),
            button("Btn_Claim", "CLAIM", (0, -120), (300, 76), [call("WelcomeGiftPage", "claimBtnClick", obj=None)]),
            button("Btn_Close", "X", (295, 175), (56, 56), [call("WelcomeGiftPage", "Close", obj=None)], RED, 26),
        ])


def coins_added():
    P = "PopUp"
    return page("CoinsAddedPopUp", "CoinsAddedPopUp", {}, {
        "PopUp": P, "ClaimBtn": P + "/Btn_Claim", "Claim2XBtn": P + "/Btn_Claim2X",
        "Desc": P + "/Desc", "RewardDesc": P + "/RewardDesc"},
        (600, 420), [
            title("COINS", 160),
            label("Desc", "Thank you!", (0, 100), (540, 44), 26),
            label("RewardDesc", "0", (0, 20), (400, 90), 68, GOLD),
            button("Btn_Claim2X", "2X  (VIDEO)", (-140, -130), (250, 74),
                   [call("CoinsAddedPopUp", "Claim2XBtnClick", obj=None)], ORANGE),
            button("Btn_Claim", "CLAIM", (140, -130), (250, 74), [call("CoinsAddedPopUp", "ClaimBtnClick", obj=None)]),
        ])


def gift_box():
    P = "PopUp"
    return page("GiftBoxPopUp", "GiftBoxPopUp", {}, {
        "PopUp": P, "ContinueBtn": P + "/Btn_Continue", "NoThanksBtn": P + "/Btn_NoThanks"},
        (600, 420), [
            title("GIFT BOX", 160),
            node("Box", [rect((0, 40), (150, 130)), image([0.8, 0.25, 0.3, 1], "ui_button", False)],
                 [node("Ribbon", [rect((0, 0), (30, 130)), image(GOLD, "ui_solid", False)])]),
            label("Desc", "Watch a video to open the box", (0, -60), (540, 40), 22),
            button("Btn_Continue", "OPEN  (VIDEO)", (0, -130), (300, 70),
                   [call("GiftBoxPopUp", "ContinueBtnClick", obj=None)], ORANGE),
            button("Btn_NoThanks", "No thanks", (0, -190), (200, 40),
                   [call("GiftBoxPopUp", "NoThanksBtnClick", obj=None)], GREY, 20),
        ])


def watch_to_unlock():
    P = "PopUp"
    items = []
    for i, (gun, col) in enumerate(zip(SHOWCASE_GUNS, SHOWCASE_COLORS)):
        items.append(node(f"Upgrade_{gun}", [rect((0, 0), (300, 150)), image(col, "ui_button", False)], [
            node("Barrel", [rect((30, 10), (200, 24)), image([0.12, 0.12, 0.14, 1], "ui_solid", False)]),
            node("Grip", [rect((-40, -25), (36, 60)), image([0.12, 0.12, 0.14, 1], "ui_solid", False)]),
            label("Name", f"GUN {gun}", (0, -55), (280, 34), 24, WHITE)], active=False))
    showcase = node("Upgrades_N_Camera", [rect((0, 40), (320, 170)), image([0.05, 0.06, 0.08, 1], "ui_panel", False)],
                    items, active=False)
    offer = node("WatchTounlockPop", [rect((0, 0), (640, 460))], [
        title("UNLOCK FOR FREE", 190),
        label("Desc", "Watch a video and this gun is yours", (0, -80), (560, 36), 22),
        button("Btn_Watch", "WATCH VIDEO", (0, -140), (300, 70),
               [call("WatchToUnlockPopUp", "WatchToUnlockBtnClick", obj=None)], ORANGE),
        button("Btn_NoThanks", "No thanks", (0, -200), (200, 40),
               [call("WatchToUnlockPopUp", "Close", obj=None)], GREY, 20),
    ], active=False)
    congrats = node("CongratulationsPop", [rect((0, 0), (640, 460))], [
        title("CONGRATULATIONS!", 190, color=GOLD),
        label("Desc", "The gun is yours: pick it in the shop", (0, -80), (560, 36), 22),
        button("Btn_Continue", "CONTINUE", (0, -150), (300, 70),
               [call("WatchToUnlockPopUp", "ContinueBtnClick", obj=None)]),
    ], active=False)
    return page("WatchToUnlockPopUp", "WatchToUnlockPopUp", {"UnlockUpgradeIndexs": SHOWCASE_GUNS}, {
        "PopUp": P, "NoThanksBtn": P + "/WatchTounlockPop/Btn_NoThanks",
        "WatchTounlockPop": P + "/WatchTounlockPop", "CongratulationsPop": P + "/CongratulationsPop",
        "AllUpgrades": [f"{P}/Upgrades_N_Camera/Upgrade_{g}" for g in SHOWCASE_GUNS]},
        (640, 460), [offer, congrats, showcase])


def rate_page():
    P = "PopUp"
    stars = []
    for k in range(1, 6):
        x = (k - 3) * 90
        star = button(f"Star_{k}", "", (x, 20), (80, 80), [call("RatePage", "StarClick", [k], obj=None)],
                      [0.2, 0.21, 0.25, 0.95])
        star["children"] = [label("Empty", "\u2606", (0, 2), (80, 80), 56, [0.6, 0.6, 0.65, 1]),
                            node("Fill", [rect((0, 2), (80, 80)), text("\u2605", 56, GOLD)], active=False)]
        stars.append(star)
    return page("RatePage", "RatePage", {}, {
        "PopUp": P, "FillStars": [f"{P}/Star_{k}/Fill" for k in range(1, 6)],
        "RateBtn": P + "/Btn_Rate", "ThankYouBtn": P + "/Btn_ThankYou", "Desc": P + "/Desc"},
        (640, 400), [
            title("ENJOYING ZOMBIE SIEGE?", 150, 34),
            label("Desc", "Tap a star to rate the game", (0, 95), (560, 36), 22),
            *stars,
            button("Btn_Rate", "RATE IN THE STORE", (0, -110), (320, 70), [call("RatePage", "RateClick", obj=None)],
                   active=False),
            button("Btn_ThankYou", "THANK YOU", (0, -110), (320, 70), [call("RatePage", "ThankYouClick", obj=None)],
                   BLUE, active=False),
            button("Btn_Close", "X", (295, 175), (56, 56), [call("RatePage", "Close", obj=None)], RED, 26),
        ])


def share_page():
    P = "PopUp"
    return page("SharePage", "SharePage", {}, {"PopUp": P, "CloseBtn": P + "/Btn_Close", "Desc": P + "/Desc"},
                (600, 360), [
                    title("SHARE THE SIEGE", 130),
                    label("Desc", "Send your friends the game's store page", (0, 40), (540, 60), 24),
                    button("Btn_Share", "SHARE", (0, -90), (300, 74), [call("SharePage", "ShareClick", obj=None)], BLUE),
                    button("Btn_Close", "X", (275, 155), (56, 56), [call("SharePage", "Close", obj=None)], RED, 26),
                ])


def menu_ad_page():
    root = page("MenuAdPage", "MenuAdPage", {}, {"MenuAdImg": "PopUp/MenuAdImg", "CloseBtn": "PopUp/Btn_Close"},
                (1000, 600), [
                    node("MenuAdImg", [rect((0, 0), (960, 560)), image([1, 1, 1, 1], "ui_solid"),
                                       {"type": "Button", "refs": {"onClick": [call("MenuAdPage", "MenuAdClick",
                                                                                     obj=None)]}}]),
                    button("Btn_Close", "X", (480, 280), (60, 60), [call("MenuAdPage", "Close", obj=None)], RED, 28),
                ])
    return root


def exit_panel(name, with_ad, tall):
    size = (520, 640) if tall else (900, 440)
    kids = []
    if with_ad:
        img_size = (460, 380) if tall else (520, 330)
        img_pos = (0, 60) if tall else (-160, 20)
        kids.append(node("ExitAdImg", [rect(img_pos, img_size), image([1, 1, 1, 1], "ui_solid"),
                                       {"type": "Button", "refs": {"onClick": [call("ExitPopUp", "ExitAdClick",
                                                                                     obj=None)]}}]))
    q = (0, -180) if tall else ((250, 60) if with_ad else (0, 60))
    yes = (-110, -260) if tall else ((170, -110) if with_ad else (-130, -110))
    no = (110, -260) if tall else ((330, -110) if with_ad else (130, -110))
    width = 200 if (with_ad and not tall) else 220
    kids += [label("Question", "Do you want to leave the siege?", q, (420 if with_ad and not tall else 600, 80), 26),
             button("Btn_Yes", "YES", yes, (140 if with_ad and not tall else width, 70),
                    [call("ExitPopUp", "YesClick", obj=None)], RED),
             button("Btn_No", "NO", no, (140 if with_ad and not tall else width, 70),
                    [call("ExitPopUp", "NoClick", obj=None)], GREEN)]
    if not with_ad:
        size = (640, 320)
    return node(name, [full(), image(DIM, "ui_solid")], [node("Panel", [rect((0, 0), size), image(PANEL)], kids)],
                active=False)


def exit_popup():
    return node("ExitPopUp", [full(), {"type": "ExitPopUp", "refs": {
        "PopUp_Ad_Landscape": "ExitPopUp/PopUp_Ad_Landscape", "PopUp_Ad_Portrait": "ExitPopUp/PopUp_Ad_Portrait",
        "PopUp_NoAd": "ExitPopUp/PopUp_NoAd", "ExitAdImg_L": "ExitPopUp/PopUp_Ad_Landscape/Panel/ExitAdImg",
        "ExitAdImg_P": "ExitPopUp/PopUp_Ad_Portrait/Panel/ExitAdImg"}}], [
        exit_panel("PopUp_Ad_Landscape", True, False),
        exit_panel("PopUp_Ad_Portrait", True, True),
        exit_panel("PopUp_NoAd", False, False)])


def update_page():
    return node("UpdatePopHandler", [full(), image(DIM, "ui_solid"), {"type": "UpdatePopHandler"}], [
        node("PopUp", [rect((0, 0), (600, 340)), image(PANEL)], [
            title("UPDATE AVAILABLE", 120),
            label("Desc", "A new version of the game is in the store", (0, 30), (540, 60), 24),
            button("Btn_Update", "UPDATE", (0, -90), (300, 74), [call("UpdatePopHandler", "UpdateClick", obj=None)]),
            button("Btn_Close", "X", (275, 145), (56, 56), [call("UpdatePopHandler", "Close", obj=None)], RED, 26),
        ])])


def social_buttons():
    nets = [("FacebookBtn", "Facebook", "FBCoinsTxt", "FacebookBtnClick", [0.23, 0.35, 0.6, 0.95]),
            ("YoutubeBtn", "YouTube", "YoutubeCoinsTxt", "YoutubeBtnClick", [0.8, 0.15, 0.15, 0.95]),
            ("TwitterBtn", "Twitter", "TwitterCoinsTxt", "TwitterBtnClick", [0.2, 0.6, 0.9, 0.95]),
            ("InstagramBtn", "Instagram", "InstagramCoinsTxt", "InstagramBtnClick", [0.7, 0.3, 0.6, 0.95])]
    kids, refs = [], {}
    for name, caption, coins, op, col in nets:
        b = button(name, "FOLLOW ON " + caption.upper(), (0, 10), (360, 70),
                   [call("SocialBtnsController", op, obj=None)], col, 22)
        b["children"].append(label("Coins", "0", (-40, -52), (120, 30), 20, GOLD, align=5))
        b["children"].append(label("CoinsCaption", "COINS", (40, -52), (120, 30), 20, GOLD, align=3))
        kids.append(b)
        refs[name] = "SocialBtnsController/" + name
        refs[coins] = "SocialBtnsController/" + name + "/Coins"
    kids.append(button("Btn_Close", "X", (200, 50), (44, 44), [call("SocialBtnsController", "Close", obj=None)], RED, 22))
    return node("SocialBtnsController", [rect((20, 20), (420, 150), (0, 0), pivot=(0, 0)), image(PANEL),
                                         {"type": "SocialBtnsController", "fields": {
                                             "FBRewardCoins": 200, "YoutubeRewardCoins": 200,
                                             "TwitterRewardCoins": 150, "InstagramRewardCoins": 150},
                                          "refs": refs}], kids)


def framework_pages():
    root = node("FrameworkPages", [full(), {"type": "DateController"}, {"type": "CallbacksController"}], [
        menu_ad_page(), daily_gift(), offline_earnings(), welcome_gift(), gift_box(), watch_to_unlock(),
        coins_added(), rate_page(), share_page(), update_page(), social_buttons(), exit_popup()])
    root["comment"] = ("The framework's pages and pop-ups, on the loading scene's framework canvas (the "
                       "FrameworkPopUps template holds this one): timed rewards, reward and unlock pop-ups, "
                       "promotion pop-ups, and the two stamp and coin controllers. Later pages draw over earlier "
                       "ones; the exit pop-up is last so the back key's panel covers every page.")
    return {"comment": "Written by scripts/framework_ui.py; edit the script, not this file.",
            "templates": {"FrameworkPages": root}}


# ---- the sample scenes ------------------------------------------------------------------

def top_bar(title_text, counter_fields):
    return [label("Title", title_text, (0, -40), (800, 60), 40, WHITE, (0.5, 1)),
            node("Coins", [rect((30, -40), (300, 40), (0, 1), pivot=(0, 0.5)), text("Coins:100", 26, GOLD, 3)]),
            node("Counter", [rect((-30, -40), (420, 40), (1, 1), pivot=(1, 0.5)), text("", 22, WHITE, 5),
                             {"type": "Session_N_PageNav_CountDisplay", "fields": counter_fields}])]


def menu_sample():
    C = "MenuSample"
    grid = [("PLAY", "PlayClick", GREEN), ("WATCH VIDEO (+1000)", "WatchVideo", ORANGE),
            ("REWARDED AD", "ShowRewardVideoAd", ORANGE), ("INTERSTITIAL", "ShowAd", BLUE),
            ("SHARE", "FBShareClick", BLUE), ("MORE GAMES", "MoreGamesClick", BLUE),
            ("LEADERBOARD", "LBClick", GREY), ("ACHIEVEMENTS", "ACHClick", GREY),
            ("SUBMIT SCORE", "SubmitScore", GREY), ("ADS CHECK", "AdsCheckButtonClick", RED)]
    kids = top_bar("FRAMEWORK SAMPLE", {"isSessionNavteCount": True})
    for i, (cap, op, col) in enumerate(grid):
        x = -330 + (i % 3) * 330
        y = 150 - (i // 3) * 95
        kids.append(button("Btn_" + op, cap, (x, y), (300, 76), [call(C, op, obj=".")], col, 22))
    kids.append(button("Btn_Rate", "RATE US", (330, 150 - 3 * 95), (300, 76), [], GREEN, 22,
                       extra=[{"type": "RateBtnHandler"}]))
    kids.append(node("MoreGamesTile", [rect((-30, 30), (220, 220), (1, 0), pivot=(1, 0)), image(PANEL),
                                       {"type": "OtherGameController", "refs": {"OtherGameImage": "MoreGamesTile/Picture"}}], [
        node("Picture", [rect((0, 10), (200, 170)), image(WHITE, "ui_solid"),
                         {"type": "Button", "refs": {"onClick": [call("OtherGameController", "MGBtnClick", obj="MoreGamesTile")]}}]),
        label("Caption", "MORE GAMES", (0, -95), (200, 26), 18)]))
    return canvas_root("MenuSampleScreen", 0, [{"type": C, "refs": {"CoinsTxt": "Coins"}}], kids,
                       "The sample menu: every framework entry a game's menu offers.")


def level_selection_sample():
    C = "LevelSelectionSample"
    kids = top_bar("SELECT A LEVEL", {"pageType": 1})
    for n in range(1, 11):
        x = -360 + ((n - 1) % 5) * 180
        y = 120 - ((n - 1) // 5) * 120
        kids.append(button(f"Btn_Level_{n}", str(n), (x, y), (140, 96), [call(C, "LevelClick", [n], obj=".")], BLUE, 36))
    kids += [button("Btn_Back", "BACK", (-330, -240), (240, 70), [call(C, "BackClick", obj=".")], GREY),
             button("Btn_WatchVideo", "WATCH VIDEO", (0, -240), (300, 70), [call(C, "WatchVideo", obj=".")], ORANGE),
             button("Btn_AddCoins", "+100 COINS", (330, -240), (240, 70), [call(C, "AddCoins", [100], obj=".")])]
    return canvas_root("LevelSelectionSampleScreen", 0, [{"type": C, "refs": {"CoinsTxt": "Coins"}}], kids,
                       "The sample level selection.")


def upgrade_sample():
    C = "UpgradeSample"
    kids = top_bar("CHOOSE YOUR CAR", {"pageType": 2})
    cols = [[0.7, 0.2, 0.2, 0.95], [0.2, 0.5, 0.7, 0.95], [0.75, 0.65, 0.2, 0.95]]
    for i in range(3):
        kids.append(button(f"Btn_Car_{i + 1}", f"CAR {i + 1}", (-340 + i * 340, 40), (300, 200),
                           [call(C, "CarClick", [i + 1], obj=".")], cols[i], 34))
    kids += [button("Btn_Back", "BACK", (-330, -240), (240, 70), [call(C, "BackClick", obj=".")], GREY),
             button("Btn_WatchVideo", "WATCH VIDEO", (0, -240), (300, 70), [call(C, "WatchVideo", obj=".")], ORANGE),
             button("Btn_AddCoins", "+100 COINS", (330, -240), (240, 70), [call(C, "AddCoins", [100], obj=".")])]
    return canvas_root("UpgradeSampleScreen", 0, [{"type": C, "refs": {"CoinsTxt": "Coins"}}], kids,
                       "The sample upgrade page.")


def in_game_sample():
    lc = page("LevelComplete", "LevelCompleteSample", {"LvlCompleteCoins": 500, "score": 1200}, {
        "PopUp": "PopUp", "CoinsTxt": "PopUp/Coins", "DoubleRewardBtn": "PopUp/Btn_Double"}, (640, 440), [
        title("LEVEL COMPLETE", 170, color=GOLD),
        label("Coins", "Reward:500", (0, 70), (500, 70), 44, GOLD),
        button("Btn_Double", "DOUBLE  (VIDEO)", (0, -30), (320, 70),
               [call("LevelCompleteSample", "WatchVideoDoubleReward", obj="LevelComplete")], ORANGE),
        button("Btn_Retry", "RETRY", (-200, -140), (180, 70), [call("LevelCompleteSample", "RetryBtnClick", obj="LevelComplete")], GREY),
        button("Btn_Next", "NEXT", (0, -140), (180, 70), [call("LevelCompleteSample", "NextBtnClick", obj="LevelComplete")]),
        button("Btn_Menu", "MENU", (200, -140), (180, 70), [call("LevelCompleteSample", "Close", obj="LevelComplete")], BLUE),
    ])
    lf = page("LevelFail", "LevelFailSample", {}, {"PopUp": "PopUp"}, (600, 360), [
        title("LEVEL FAILED", 120, color=[1, 0.4, 0.4, 1]),
        button("Btn_Retry", "RETRY", (-130, -80), (220, 70), [call("LevelFailSample", "RetryBtnClick", obj="LevelFail")]),
        button("Btn_Menu", "MENU", (130, -80), (220, 70), [call("LevelFailSample", "Close", obj="LevelFail")], BLUE),
    ])
    pre = page("PreLF", "PreLFPage", {}, {"PopUp": "PopUp", "CloseBtn": "PopUp/Btn_Close", "Desc": "PopUp/Desc",
                                          "WatchToContinueBtn": "PopUp/Btn_WatchToContinue",
                                          "ContinueBtn": "PopUp/Btn_Continue"}, (600, 360), [
        label("Desc", "", (0, 90), (500, 60), 36),
        button("Btn_WatchToContinue", "WATCH TO CONTINUE", (0, -20), (340, 70),
               [call("PreLFPage", "WatchVideoBtnClick", obj="PreLF")], ORANGE),
        button("Btn_Continue", "CONTINUE", (0, -110), (300, 70), [call("PreLFPage", "ContinueBtnClick", obj="PreLF")]),
        button("Btn_Close", "X", (275, 155), (56, 56), [call("PreLFPage", "Close", obj="PreLF")], RED, 26),
    ])
    kids = [label("LvlNo", "Level0", (0, -60), (600, 80), 56, WHITE, (0.5, 1)),
            label("Hint", "The level ends when you say so", (0, 60), (700, 40), 24),
            button("Btn_LC", "LEVEL COMPLETE", (-220, -60), (360, 96), [call("InGameSample", "LCClick", obj=".")]),
            button("Btn_LF", "LEVEL FAILED", (220, -60), (360, 96), [call("InGameSample", "LFClick", obj=".")], RED),
            lc, lf, pre]
    return canvas_root("InGameSampleScreen", 0, [{"type": "InGameSample", "refs": {
        "LvlNo": "LvlNo", "LCBtn": "Btn_LC", "LFBtn": "Btn_LF"}}], kids,
        "The sample level with its level complete, level failed and pre-fail pages.")


def ads_check_page():
    C = "AdsCheckPage"
    ops = [("DAILY GIFT", "OpenDailyGift"), ("OFFLINE 3 H", "OpenOfflineEarnings"), ("WELCOME GIFT", "OpenWelcomeGift"),
           ("COINS ADDED", "OpenCoinsAdded"), ("GIFT BOX", "OpenGiftBox"), ("WATCH TO UNLOCK", "OpenWatchToUnlock"),
           ("RATE", "OpenRate"), ("SHARE", "OpenShare"), ("MENU AD", "OpenMenuAd"),
           ("UPDATE", "OpenUpdate"), ("SOCIAL", "OpenSocial"), ("EXIT (BACK KEY)", "OpenExit"),
           ("INTERSTITIAL", "ShowInterstitial"), ("REWARDED", "ShowRewarded"), ("BANNER PAGE", "ReportPause")]
    kids = [label("Title", "ADS CHECK", (0, -40), (800, 60), 40, WHITE, (0.5, 1)),
            node("Summary", [rect((30, -90), (560, 600), (0, 1), pivot=(0, 1)), text("", 17, WHITE, 0)])]
    for i, (cap, op) in enumerate(ops):
        x = -538 + (i % 3) * 215
        y = -100 - (i // 3) * 84
        kids.append(button("Btn_" + op, cap, (x, y), (200, 70), [call(C, op, obj=".")], BLUE, 18, anchor=(1, 1)))
    kids.append(button("Btn_Back", "BACK", (-330, 60), (200, 64), [call(C, "BackClick", obj=".")], GREY,
                       anchor=(1, 0)))
    kids.append(button("Btn_Refresh", "REFRESH", (-115, 60), (200, 64), [call(C, "Refresh", obj=".")], GREEN,
                       anchor=(1, 0)))
    return canvas_root("AdsCheckPageScreen", 0, [{"type": C, "refs": {"Summary": "Summary"}}], kids,
                       "The QA page: the configuration in force, and a button per framework page.")


def framework_samples():
    return {"comment": "Written by scripts/framework_ui.py; edit the script, not this file.",
            "templates": {t["name"]: t for t in [menu_sample(), level_selection_sample(), upgrade_sample(),
                                                 in_game_sample(), ads_check_page()]}}


def main():
    files = {"framework_pages.json": framework_pages(), "framework_samples.json": framework_samples()}
    check = "--check" in sys.argv
    stale = []
    for name, doc in files.items():
        out = json.dumps(doc, indent=2) + "\n"
        path = ROOT / name
        if check:
            if not path.exists() or path.read_text() != out:
                stale.append(name)
        else:
            path.write_text(out)
    if stale:
        print("framework_ui.py: out of date: " + ", ".join(stale) + " (run scripts/framework_ui.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
