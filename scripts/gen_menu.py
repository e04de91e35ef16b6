#!/usr/bin/env python3
"""Writes the menu scene "0_Menu" (content/menu/menu.json) from the tables below: the
pages, the level strip, the shop's 20 guns and 14 characters with their prices, video
counts, statistics and display models, and the shop camera's spots.

Balancing the shop is an edit of GUNS / CHARACTERS here, then:  scripts/gen_menu.py
The character display models are the level characters' own meshes (content/templates/
characters.json) without their gameplay components, so the shop shows who will play.

It also writes the level guns, content/templates/guns.json: templates "Gun_01" ... "Gun_20"
with each gun's gameplay (GUN_PLAY) and the model the shop shows. A level scene puts the
gun selected in the shop in the active character's hands (gameplay/GunRack).
"""
import copy
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "menu", "menu.json")
GUNS_OUT = os.path.join(ROOT, "content", "templates", "guns.json")

# Level rewards run from about 1,000 coins (level 1, with kills) to 5,000+ (level 20), and a
# first clear of all 20 pays roughly 50,000. The ladder keeps one new coin gun in reach
# every level or two; video guns are the alternative for a player short of coins.
# name, coins, videos, accuracy, damage, reload speed, (length, bulk, colour, scope, magazine)
GUNS = [
    ("M4 Carbine", 0, 0, 55, 40, 60, (0.9, 1.0, (0.10, 0.10, 0.10), False, 1)),
    ("Viper SMG", 800, 0, 45, 35, 80, (0.6, 0.9, (0.22, 0.22, 0.25), False, 1)),
    ("Scout Rifle", 0, 1, 70, 45, 55, (1.0, 0.9, (0.30, 0.24, 0.16), True, 1)),
    ("AK Tiger", 1500, 0, 55, 55, 55, (0.95, 1.1, (0.36, 0.24, 0.12), False, 2)),
    ("Hornet P90", 2200, 0, 50, 45, 85, (0.65, 1.2, (0.15, 0.25, 0.15), False, 1)),
    ("Striker 12", 0, 2, 35, 75, 40, (0.9, 1.3, (0.25, 0.18, 0.12), False, 0)),
    ("G36 Ranger", 3000, 0, 65, 55, 60, (0.95, 1.1, (0.20, 0.22, 0.20), True, 1)),
    ("Bullpup X", 3800, 0, 60, 60, 65, (0.75, 1.2, (0.30, 0.30, 0.34), True, 1)),
    ("Marksman DMR", 0, 3, 80, 65, 45, (1.15, 1.0, (0.28, 0.30, 0.22), True, 1)),
    ("SCAR Heavy", 4800, 0, 65, 70, 55, (1.0, 1.25, (0.55, 0.45, 0.30), True, 2)),
    ("Tavor Storm", 5800, 0, 68, 68, 68, (0.8, 1.2, (0.16, 0.16, 0.18), True, 1)),
    ("Vector Rage", 0, 3, 55, 60, 90, (0.6, 1.3, (0.10, 0.12, 0.14), False, 2)),
    ("Longbow .308", 7000, 0, 90, 80, 35, (1.25, 1.0, (0.18, 0.20, 0.15), True, 1)),
    ("Minigun Lite", 8500, 0, 45, 75, 95, (1.0, 1.6, (0.30, 0.30, 0.30), False, 3)),
    ("Phantom AR", 0, 4, 78, 75, 70, (0.95, 1.15, (0.08, 0.08, 0.12), True, 1)),
    ("Goliath LMG", 10000, 0, 55, 85, 60, (1.1, 1.5, (0.32, 0.35, 0.25), False, 3)),
    ("Nova Plasma", 12000, 0, 82, 85, 75, (0.9, 1.3, (0.15, 0.35, 0.55), True, 1)),
    ("Reaper .50", 0, 5, 95, 95, 30, (1.35, 1.1, (0.12, 0.12, 0.12), True, 1)),
    ("Inferno X", 15000, 0, 80, 92, 80, (1.0, 1.4, (0.55, 0.15, 0.10), True, 2)),
    ("Doomsday", 20000, 0, 92, 100, 90, (1.15, 1.5, (0.70, 0.60, 0.20), True, 3)),
]

# What each gun does in a level, in GUNS order: damage of one body hit, rounds a magazine,
# seconds between shots, shot sound, and for a sniper its zoomed field of view and scope
# image. Every gun clears every level in body shots alone (tests/scenes/GunContentTest);
# the dearer guns fire faster or hit harder. The reload is 2.5 s whatever the gun.
GUN_PLAY = [
    (20, 30, 0.12, "shot_rifle", None),
    (16, 40, 0.08, "shot_pistol", None),
    (100, 10, 0.6, "shot_sniper", (25, 0)),
    (26, 30, 0.12, "shot_rifle", None),
    (18, 50, 0.07, "shot_pistol", None),
    (70, 8, 0.4, "shot_shotgun", None),
    (28, 30, 0.11, "shot_rifle", None),
    (30, 35, 0.1, "shot_rifle", None),
    (120, 8, 0.75, "shot_sniper", (20, 1)),
    (36, 30, 0.12, "shot_rifle", None),
    (34, 40, 0.09, "shot_rifle", None),
    (24, 45, 0.06, "shot_pistol", None),
    (150, 6, 0.9, "shot_sniper", (18, 2)),
    (22, 100, 0.05, "shot_rifle", None),
    (42, 35, 0.09, "shot_rifle", None),
    (40, 60, 0.13, "shot_rifle", None),
    (45, 40, 0.085, "shot_rifle", None),
    (200, 5, 0.9, "shot_sniper", (15, 3)),
    (50, 40, 0.08, "shot_rifle", None),
    (55, 60, 0.07, "shot_rifle", None),
]

CHARACTERS = [
    ("Sgt. Miller", 0, 0),
    ("Rookie Kane", 600, 0),
    ("Officer Reyes", 0, 1),
    ("Marksman Vale", 1800, 0),
    ("Medic Hart", 2600, 0),
    ("Ranger Cole", 0, 2),
    ("Agent Nox", 3600, 0),
    ("Heavy Bruno", 4800, 0),
    ("Scout Lin", 0, 3),
    ("Captain Ash", 6500, 0),
    ("Ghost", 8000, 0),
    ("Commando Rex", 0, 4),
    ("Warden Stone", 11000, 0),
    ("Colonel Steel", 15000, 0),
]

W, H = 1280, 720
WHITE = [1, 1, 1, 1]
ACCENT = [0.85, 0.22, 0.16, 1]
DARK = [0.07, 0.08, 0.1, 0.92]
PANEL = [0.1, 0.11, 0.14, 0.85]
GOLD = [1, 0.82, 0.25, 1]
INK = [0.12, 0.12, 0.16, 1]  # dark text on the white of an unlocked level
SPRING, LINEAR, EASE_OUT_BACK = 22, 21, 27


def rt(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    amax = amax or amin
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
                                                 "pivot": list(pivot), "anchoredPosition": list(pos),
                                                 "sizeDelta": list(size)}}


def fill():
    return rt((0, 0), (1, 1))


def image(sprite="ui_solid", color=WHITE, raycast=True):
    f = {"sprite": sprite, "color": list(color)}
    if not raycast:
        f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def text(s, size=28, color=WHITE, align=4):
    return {"type": "Text", "fields": {"text": s, "fontSize": size, "alignment": align, "color": list(color),
                                       "raycastTarget": False}}


def node(name, components, children=None, active=True, **extra):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    n.update(extra)
    return n


def label(name, s, rect, size=28, color=WHITE, align=4, active=True):
    return node(name, [rect, text(s, size, color, align)], active=active)


def tween(effect, time=0.35, delay=0.0, ease=EASE_OUT_BACK, slide=0):
    return {"type": "TweenHandler", "fields": {"m_EffectType": effect, "m_SlideFrom": slide, "effectType": ease,
                                               "loopType": 0, "mf_Time": time, "mf_Delay": delay,
                                               "mf_AlphaVal": 1, "mf_FillVal": 1}}


def call(obj, comp, op, args):
    return {"object": obj, "component": comp, "op": op, "args": args}


def button(name, caption, rect, handler, color=ACCENT, size=30, sprite="ui_button", children=None,
           anim=None, active=True, args=None):
    comps = [rect, image(sprite, color),
             {"type": "Button", "refs": {"onClick": [call(handler[0], handler[1], handler[2],
                                                           args if args is not None else [name])]}},
             {"type": "ButtonClickEffect"}]
    if anim:
        comps.append(anim)
    kids = []
    if caption is not None:
        kids.append(label("Text", caption, fill(), size))
    kids += children or []
    return node(name, comps, kids, active=active)


MENU = ("MenuHandler", "MenuHandler", "OnBtnClick")
SHOP = ("UpgradeManager", "UpgradeManager", "OnBtnClick")


def coins_label(page):
    return node("Coins", [rt((1, 1), (1, 1), (1, 1), (-24, -20), (260, 56)), image("ui_button", PANEL)], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (0, 0.5), (12, 0), (34, 34)), image("ui_round", GOLD, False)]),
        node("Value", [rt((0, 0), (1, 1), (0.5, 0.5), (20, 0), (-60, 0)), text("0", 30, GOLD, 5),
                       {"type": "UpdateCoinCount", "refs": {"_CoinText": f"MenuCanvas/{page}/Coins/Value"}}]),
    ])


def backdrop(color=DARK):
    return node("Backdrop", [fill(), image("ui_solid", color)])


def page(name, children, active=False):
    return node(name, [fill(), {"type": "PageAnimHandler"}], children, active=active)


def title(s, y=-40, size=44):
    return label("Title", s, rt((0.5, 1), (0.5, 1), (0.5, 1), (0, y), (900, 70)), size)


def main_menu():
    return page("MainMenu", [
        backdrop([0.06, 0.07, 0.09, 0.55]),
        label("Logo", "ZOMBIE SIEGE", rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -90), (1000, 120)), 88, ACCENT),
        label("Tagline", "Hold the line. Clear the city.", rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -200), (900, 50)), 30),
        button("Btn_Play", "PLAY", rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 150), (340, 120)), MENU, size=52,
               anim=tween(1, 0.4, 0.1)),
        button("Btn_Settings", "SETTINGS", rt((0, 0), (0, 0), (0, 0), (30, 30), (230, 80)), MENU, PANEL, 26,
               anim=tween(1, 0.3, 0.2)),
        button("Btn_Privacy", "PRIVACY", rt((0, 0), (0, 0), (0, 0), (280, 30), (200, 80)), MENU, PANEL, 26,
               anim=tween(1, 0.3, 0.25)),
        button("Btn_MG", "MORE GAMES", rt((1, 0), (1, 0), (1, 0), (-30, 30), (250, 80)), MENU, PANEL, 26,
               anim=tween(1, 0.3, 0.3)),
        coins_label("MainMenu"),
    ], active=False)


def settings():
    sound = button("Btn_Sound", None, rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 60), (420, 100)), MENU, ACCENT,
                   children=[label("Text_SoundOn", "SOUND: ON", fill(), 36),
                             label("Text_SoundOff", "SOUND: OFF", fill(), 36, active=False)],
                   anim=tween(1, 0.3, 0.05))
    return page("Settings", [
        backdrop(),
        title("SETTINGS"),
        sound,
        button("Btn_Privacy", "PRIVACY POLICY", rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -70), (420, 90)), MENU,
               PANEL, 30, anim=tween(1, 0.3, 0.1)),
        button("Btn_SetBack", "BACK", rt((0, 1), (0, 1), (0, 1), (24, -20), (170, 76)), MENU, PANEL, 28),
    ])


def store():
    def item(name, caption, price, btn, count_name, x):
        return node(name, [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, -10), (340, 330)), image("ui_panel", PANEL)], [
            label("Caption", caption, rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -18), (320, 50)), 34),
            node("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-30, 30), (110, 110)),
                          image("ui_round", [0.3, 0.45, 0.25, 1] if btn == "Btn_BuyGrenades" else [0.6, 0.2, 0.15, 1],
                                False)]),
            label(count_name, " 1", rt((0.5, 0.5), (0.5, 0.5), (0, 0.5), (40, 30), (120, 60)), 40, GOLD, 3),
            button(btn, None, rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 20), (260, 84)), SHOP, ACCENT, children=[
                node("Coin", [rt((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (36, 36)), image("ui_round", GOLD, False)]),
                label("Price", str(price), rt((0, 0), (1, 1), (0.5, 0.5), (20, 0), (-60, 0)), 34),
            ]),
        ])
    return page("Store", [
        backdrop(),
        title("STORE"),
        node("Consumables", [fill(), {"type": "EnableListeners", "refs": {"onEnable": [
            call("UpgradeManager", "UpgradeManager", "Call_Consumables", [True])]}}], [
            item("Grenades", "GRENADE", 750, "Btn_BuyGrenades", "Text_GrenadeCount", -190),
            item("TimeBombs", "TIME BOMB", 1050, "Btn_BuyTimeBomb", "Text_TimeBombCount", 190),
        ]),
        button("Btn_StoreBack", "BACK", rt((0, 1), (0, 1), (0, 1), (24, -20), (170, 76)), MENU, PANEL, 28),
        coins_label("Store"),
    ])


def level_selection():
    levels = []
    for n in range(1, 21):
        x = 110 + (n - 1) * 250
        levels.append(node(f"Level_{n:02d}", [
            rt((0, 0.5), (0, 0.5), (0.5, 0.5), (x, 0), (210, 250)),
            image("ui_panel", [0.35, 0.36, 0.4, 1]),
            {"type": "Button", "refs": {"onClick": [call("MenuCanvas/LevelSelection", "LevelSelectionHandler",
                                                         "Select_Level", [n])]}},
            {"type": "ButtonClickEffect"},
        ], [
            label("Number", str(n), rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 20), (200, 110)), 84, INK),
            label("Label", f"LEVEL - {n}", rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 18), (200, 44)), 26, INK),
            node("Lock", [fill(), image("ui_panel", [0.05, 0.05, 0.07, 0.72], False)], [
                node("Shackle", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 40), (64, 64)),
                                 {"type": "Image", "fields": {"sprite": "revive_ring", "color": [0.8, 0.8, 0.85, 1],
                                                              "raycastTarget": False}}]),
                node("Body", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (90, 70)),
                              image("ui_button", [0.8, 0.8, 0.85, 1], False)]),
                label("Text", "LOCKED", rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 60), (200, 36)), 24),
            ]),
            node("Target", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, 0), (150, 40)), image("ui_button", GOLD, False)],
                 [label("Text", "PLAY NEXT", fill(), 22, [0.1, 0.08, 0.02, 1])], active=False),
        ]))
    content_w = 110 * 2 + 19 * 250
    base = "MenuCanvas/LevelSelection/Strip/Viewport/Content/"
    handler = {"type": "LevelSelectionHandler", "refs": {
        "mlist_Levels": [base + f"Level_{n:02d}" for n in range(1, 21)],
        "mlist_LvlImages": [base + f"Level_{n:02d}" for n in range(1, 21)],
        "_gLocks": [base + f"Level_{n:02d}/Lock" for n in range(1, 21)],
        "_gLvlTargets": [base + f"Level_{n:02d}/Target" for n in range(1, 21)],
        "mlist_LevelNum": [base + f"Level_{n:02d}/Label" for n in range(1, 21)],
        "_content": base[:-1],
        "_horzBar": "MenuCanvas/LevelSelection/Strip/Scrollbar",
    }}
    strip = node("Strip", [
        rt((0, 0.5), (1, 0.5), (0.5, 0.5), (0, -10), (0, 380)),
        {"type": "ScrollRect", "fields": {"horizontal": True, "vertical": False},
         "refs": {"content": "MenuCanvas/LevelSelection/Strip/Viewport/Content",
                  "viewport": "MenuCanvas/LevelSelection/Strip/Viewport",
                  "horizontalScrollbar": "MenuCanvas/LevelSelection/Strip/Scrollbar"}},
        image("ui_solid", [0, 0, 0, 0]),
    ], [
        node("Viewport", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 20), (0, -40))], [
            node("Content", [rt((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (content_w, 300))], levels),
        ]),
        node("Scrollbar", [rt((0.5, 0), (0.5, 0), (0.5, 0), (0, -20), (900, 22)), image("ui_button", PANEL),
                           {"type": "Scrollbar", "fields": {"direction": 0},
                            "refs": {"handleRect": "MenuCanvas/LevelSelection/Strip/Scrollbar/Handle"}}], [
            node("Handle", [rt((0, 0), (0, 1), (0, 0.5), (0, 0), (120, 0)), image("ui_button", ACCENT, False)]),
        ]),
    ])
    return node("LevelSelection", [fill(), handler], [
        backdrop(),
        title("SELECT LEVEL"),
        strip,
        button("Btn_LSBack", "BACK", rt((0, 1), (0, 1), (0, 1), (24, -20), (170, 76)), MENU, PANEL, 28),
        button("Btn_StoreM", "STORE", rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 30), (240, 84)), MENU, [0.2, 0.45, 0.25, 1], 30),
        coins_label("LevelSelection"),
    ], active=False)


def unlock_button(name, prefix):
    return button(name, None, rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 30), (300, 96)), SHOP, [0.2, 0.45, 0.25, 1],
                  children=[
                      node("CoinIcon", [rt((0, 0.5), (0, 0.5), (0, 0.5), (26, 0), (40, 40)), image("ui_round", GOLD, False)]),
                      node("VideoIcon", [rt((0, 0.5), (0, 0.5), (0, 0.5), (22, 0), (50, 36)),
                                         image("ui_button", [0.95, 0.95, 0.95, 1], False)],
                           [label("Play", ">", fill(), 28, [0.1, 0.1, 0.1, 1])], active=False),
                      label(prefix + "Cost", "0", rt((0, 0), (1, 1), (0.5, 0.5), (26, 0), (-70, 0)), 36),
                  ])


def shop_page(name, kind):
    g = kind == "Gun"
    suffix = "Gun" if g else "Char"
    kids = [
        label("Name", "", rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -26), (700, 70)), 48),
        button("Btn_Prev" + suffix, "<", rt((0, 0.5), (0, 0.5), (0, 0.5), (40, 0), (100, 140)), SHOP, PANEL, 64),
        button("Btn_Next" + suffix, ">", rt((1, 0.5), (1, 0.5), (1, 0.5), (-40, 0), (100, 140)), SHOP, PANEL, 64),
        unlock_button("Btn_Buy" + suffix, "Text_" + kind),
        button("Btn_Select" + suffix, "SELECT", rt((1, 0), (1, 0), (1, 0), (-30, 30), (260, 96)), SHOP, ACCENT, 36),
        button("Btn_Close" + suffix + "Sel", "BACK", rt((0, 1), (0, 1), (0, 1), (24, -20), (170, 76)), SHOP, PANEL, 28),
        button("Btn_StoreUp", "STORE", rt((0, 0), (0, 0), (0, 0), (30, 30), (200, 84)), SHOP, [0.2, 0.35, 0.5, 1], 30),
        coins_label(name),
    ]
    if g:
        rows = []
        for j, (key, cap) in enumerate((("Accuracy", "ACCURACY"), ("Damage", "DAMAGE"), ("Reload", "RELOAD"))):
            rows.append(node(key, [rt((0, 1), (0, 1), (0, 1), (16, -16 - j * 56), (268, 50))], [
                label("Caption", cap, rt((0, 0), (1, 1), (0.5, 0.5), (-40, 0), (-80, 0)), 26, WHITE, 3),
                label("Value", "0%", rt((1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (90, 50)), 28, GOLD, 5),
            ]))
        kids.insert(1, node("Stats", [rt((0, 0.5), (0, 0.5), (0, 0.5), (170, 40), (300, 190)),
                                      image("ui_panel", PANEL, False)], rows))
    return page(name, kids)


def gun_model(i, shape):
    # The shaped gun (scripts/gen_meshes.py builds "Gun_nn" from this table): its metal dark,
    # its stock, grip and handguard in the gun's own colour.
    color = list(shape[2]) + [1]
    name = f"Gun_{i + 1:02d}"
    kids = [
        {"name": "Body", "components": [{"type": "MeshRenderer", "fields": {"mesh": name, "color": [0.07, 0.07, 0.08, 1],
                                                                             "surface": "metal"}}]},
        {"name": "Furniture", "components": [{"type": "MeshRenderer", "fields": {"mesh": name + "_Furniture", "color": color}}]},
    ]
    return {"name": name, "active": False, "rotation": [0, -100, 0], "children": kids}


def level_gun(i, shape, play):
    """The gun a character holds in a level: the shop's model at the hand, along +z, with the
    muzzle flash at the barrel's end, the shell port and the left hand's grip."""
    length, bulk, color, scope, mags = shape
    damage, magazine, interval, sound, sniper = play
    model = gun_model(i, shape)["children"]
    muzzle_z = round(length * 0.64 + 0.02, 3)
    children = model + [
        {"name": "Muzzle", "active": False, "position": [0, 0.02, muzzle_z], "components": [
            {"type": "Light", "fields": {"type": 0, "color": [1, 0.8, 0.4, 1], "intensity": 2, "range": 4}}],
         "children": [{"name": "Flash", "scale": [0.12, 0.12, 0.2], "components": [
             {"type": "MeshRenderer", "fields": {"mesh": 1, "color": [1, 0.85, 0.4, 1],
                                                 "emissionColor": [1, 0.8, 0.3, 1], "castShadows": False}}]}]},
        {"name": "ShellPort", "position": [0.05, 0.03, 0.05]},
        {"name": "LeftHand", "position": [-0.05, -0.04, round(length * 0.3, 3)]},
    ]
    return {"name": "Gun", "comment": f"{GUNS[i][0]}: {damage} a body hit, {magazine} rounds, {interval} s a shot"
                                      + (", sniper scope" if sniper else ""),
            "components": [
                {"type": "WeaponManger", "fields": {
                    "Damage": damage, "MagazineSize": magazine, "sendRate": interval,
                    "Is_Sniper": sniper is not None, "Fieldofviewvalue": sniper[0] if sniper else 60,
                    "Scopeindexvalue": sniper[1] if sniper else 0, "shell": "Shell", "fireSound": sound},
                 "refs": {"Muzzleflareobj": "Muzzle", "shellPos": "ShellPort", "fireAudioSource": "."}},
                {"type": "AudioSource", "fields": {"loop": False, "playOnAwake": False, "volume": 0.5}},
            ],
            "children": children}


def merge_components(dst, comps):
    for c in comps:
        if c["type"] != "MeshRenderer":
            continue
        for d in dst.get("components", []):
            if d["type"] == "MeshRenderer":
                d.setdefault("fields", {}).update(c.get("fields", {}))
                break
        else:
            dst.setdefault("components", []).append(copy.deepcopy(c))


def strip_node(n):
    out = {"name": n["name"]}
    for k in ("position", "rotation", "scale", "active"):
        if k in n:
            out[k] = n[k]
    comps = [copy.deepcopy(c) for c in n.get("components", []) if c["type"] == "MeshRenderer"]
    if comps:
        out["components"] = comps
    kids = [strip_node(c) for c in n.get("children", []) if "name" in c]
    if kids:
        out["children"] = kids
    return out


def find(n, path):
    for step in path.split("/"):
        n = next((c for c in n.get("children", []) if c.get("name") == step), None)
        if n is None:
            return None
    return n


def character_model(templates, i):
    t = templates[f"Char_{i + 1:02d}"]
    base = strip_node(templates[t["template"]])
    for path, p in t.get("patch", {}).items():
        target = find(base, path)
        if target is None:
            continue
        for k in ("position", "rotation", "scale", "active"):
            if k in p:
                target[k] = p[k]
        merge_components(target, p.get("components", []))
    base["name"] = f"Char_{i + 1:02d}"
    base["active"] = False
    base["rotation"] = [0, 200, 0]
    base.pop("position", None)
    return base


def mesh(name, m, pos, scale, color, rot=None):
    n = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": {"mesh": m, "color": color}}]}
    if rot:
        n["rotation"] = rot
    return n


def stage(templates):
    # The gun sits 3 m in front of the stage origin; each gun's camera spot stands back by its
    # length. The spot after the last gun's is a wide view, where the glide starts for gun 20.
    spots = []
    for i, g in enumerate(GUNS):
        length = g[6][0]
        spots.append({"name": f"CamPos_{i + 1:02d}", "position": [0.0, 1.42, round(3 - 1.1 - length * 0.9, 3)],
                      "rotation": [6, 0, 0]})
    spots.append({"name": f"CamPos_{len(GUNS) + 1:02d}", "position": [0.0, 1.6, -0.6], "rotation": [8, 0, 0]})
    guns = [gun_model(i, g[6]) for i, g in enumerate(GUNS)]
    chars = [character_model(templates, i) for i in range(len(CHARACTERS))]
    envi = {"name": "OfcEnvi", "active": False, "children": [
        mesh("Floor", 4, [0, 0, 6], [1.2, 1, 1.2], [0.32, 0.3, 0.28, 1]),
        mesh("BackWall", 0, [0, 2, 10], [12, 4, 0.2], [0.55, 0.56, 0.6, 1]),
        mesh("LeftWall", 0, [-4.5, 2, 6], [0.2, 4, 9], [0.5, 0.52, 0.56, 1]),
        mesh("RightWall", 0, [4.5, 2, 6], [0.2, 4, 9], [0.5, 0.52, 0.56, 1]),
        mesh("Desk", "Desk", [-2.6, 0, 7.5], [1, 1, 1], [0.42, 0.3, 0.2, 1]),
        mesh("Cabinet", "Cabinet", [3.4, 0.7, 8.8], [1.4, 1.077, 1], [0.35, 0.37, 0.4, 1]),
        mesh("Board", 0, [0.5, 2.2, 9.85], [2.4, 1.2, 0.05], [0.15, 0.3, 0.2, 1]),
        {"name": "CeilingLight", "position": [0, 3.6, 5.5],
         "components": [{"type": "Light", "fields": {"type": 0, "color": [1, 0.95, 0.85, 1], "intensity": 1.3,
                                                      "range": 9}}]},
        {"name": "Characters", "position": [0.35, 0, 5.2], "children": chars},
    ]}
    reflection = {"name": "GunReflection", "active": False, "children": [
        mesh("Plinth", 3, [0.3, 0.93, 3], [1.1, 0.03, 1.1], [0.42, 0.46, 0.54, 1]),
        mesh("Glow", 3, [0.3, 0.95, 3], [0.8, 0.02, 0.8], [0.75, 0.8, 0.9, 1]),
        mesh("Backdrop", 0, [0, 1.5, 5.5], [8, 5, 0.1], [0.34, 0.36, 0.42, 1]),
        {"name": "KeyLight", "position": [0.9, 2.2, 1.9],
         "components": [{"type": "Light", "fields": {"type": 0, "color": [1, 0.97, 0.9, 1], "intensity": 2.2,
                                                      "range": 7}}]},
        {"name": "FillLight", "position": [-1.4, 1.4, 2.0],
         "components": [{"type": "Light", "fields": {"type": 0, "color": [0.75, 0.82, 1, 1], "intensity": 1.0,
                                                      "range": 5}}]},
    ]}
    return {"name": "ShopStage", "children": [
        {"name": "UpgradeCam", "tag": "MainCamera", "position": spots[0]["position"], "rotation": [4, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.1,
                                                      "farClipPlane": 60,
                                                      "backgroundColor": [0.09, 0.1, 0.13, 1]}}]},
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "fields": {"type": 2, "color": [0.85, 0.88, 1, 1], "intensity": 0.6}}]},
        {"name": "CamPos", "children": spots},
        {"name": "Guns", "position": [0.3, 1.25, 3], "children": guns},
        reflection,
        envi,
    ]}, len(spots)


def upgrade_manager(nspots):
    gp = "MenuCanvas/GunPage/"
    cp = "MenuCanvas/CharPage/"
    return {"name": "UpgradeManager", "components": [{"type": "UpgradeManager", "fields": {
        "ms_GunNames": [g[0] for g in GUNS],
        "mi_GunCost": [g[1] for g in GUNS],
        "WatchVideoCount_Gun": [g[2] for g in GUNS],
        "AccuracyValues": [g[3] for g in GUNS],
        "DamageValues": [g[4] for g in GUNS],
        "ReloadSpeedValue": [g[5] for g in GUNS],
        "ms_CharacterNames": [c[0] for c in CHARACTERS],
        "mi_CharacterCost": [c[1] for c in CHARACTERS],
        "WatchVideoCount_Char": [c[2] for c in CHARACTERS],
    }, "refs": {
        "mg_Guns": [f"ShopStage/Guns/Gun_{i + 1:02d}" for i in range(len(GUNS))],
        "mg_Characters": [f"ShopStage/OfcEnvi/Characters/Char_{i + 1:02d}" for i in range(len(CHARACTERS))],
        "CamPos": [f"ShopStage/CamPos/CamPos_{i + 1:02d}" for i in range(nspots)],
        "Text_GunName": gp + "Name", "Text_CharacterName": cp + "Name",
        "Text_GunCost": gp + "Btn_BuyGun/Text_GunCost", "Text_CharacterCost": cp + "Btn_BuyChar/Text_CharCost",
        "AccuracyTxt": gp + "Stats/Accuracy/Value", "DamageTxt": gp + "Stats/Damage/Value",
        "ReloadSpeedTxt": gp + "Stats/Reload/Value",
        "mg_BtnBuyGun": gp + "Btn_BuyGun", "mg_BtnBuyCharacter": cp + "Btn_BuyChar",
        "_gCoinGun": gp + "Btn_BuyGun/CoinIcon", "_gVideoGun": gp + "Btn_BuyGun/VideoIcon",
        "_gCoinChar": cp + "Btn_BuyChar/CoinIcon", "_gVideoChar": cp + "Btn_BuyChar/VideoIcon",
        "mg_BtnNextGun": gp + "Btn_NextGun", "mg_BtnPrevGun": gp + "Btn_PrevGun",
        "mg_BtnNextChar": cp + "Btn_NextChar", "mg_BtnPrevChar": cp + "Btn_PrevChar",
        "_gUpgradeCam": "ShopStage/UpgradeCam", "_gGunReflection": "ShopStage/GunReflection",
        "_gOfcEnvi": "ShopStage/OfcEnvi", "Loading": "MenuCanvas/Loading",
        "_gConumables": "MenuCanvas/Store/Consumables",
        "Text_GrenadeCount": "MenuCanvas/Store/Consumables/Grenades/Text_GrenadeCount",
        "Text_TimeBombCount": "MenuCanvas/Store/Consumables/TimeBombs/Text_TimeBombCount",
    }}]}


def main():
    templates = json.load(open(os.path.join(ROOT, "content", "templates", "characters.json")))["templates"]
    shop, nspots = stage(templates)
    canvas = {"name": "MenuCanvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"sortingOrder": 10}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [W, H], "matchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster"},
    ], "children": [
        main_menu(), settings(), store(), level_selection(),
        shop_page("GunPage", "Gun"), shop_page("CharPage", "Char"),
        node("Loading", [fill(), image("ui_solid", [0.04, 0.04, 0.05, 1])], [
            label("Text", "LOADING...", rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (600, 90)), 54)], active=False),
        node("FadeImage", [fill(), image("ui_solid", [0, 0, 0, 0], False)]),
    ]}
    menu = {"name": "MenuHandler", "components": [{"type": "MenuHandler", "refs": {
        "mg_UIObjs": ["MenuCanvas/MainMenu", "MenuCanvas/Settings", "MenuCanvas/Store"],
        "mg_LvlSel": "MenuCanvas/LevelSelection",
        "mg_Upgrade": ["MenuCanvas/GunPage", "MenuCanvas/CharPage"],
        "Text_SoundOn": "MenuCanvas/Settings/Btn_Sound/Text_SoundOn",
        "Text_SoundOff": "MenuCanvas/Settings/Btn_Sound/Text_SoundOff",
    }}]}
    doc = {
        "scene": "0_Menu",
        "comment": "Written by scripts/gen_menu.py; edit the tables there and run it again.",
        "objects": [
            {"name": "Services", "components": [{"type": "PersistentServices"}]},
            menu,
            upgrade_manager(nspots),
            {"name": "Fade", "components": [{"type": "FadeInOut", "refs": {"FadeImage": "MenuCanvas/FadeImage"}}]},
            shop,
            canvas,
        ],
    }
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    sys.path.insert(0, os.path.join(ROOT, "scripts"))
    from jsonfmt import fmt
    with open(OUT, "w") as f:
        f.write(fmt(doc) + "\n")
    print(f"wrote {os.path.relpath(OUT, ROOT)}")
    assert len(GUN_PLAY) == len(GUNS), "one GUN_PLAY row per gun"
    guns = {"comment": "Written by scripts/gen_menu.py: the shop's 20 guns as a level gives them to the character.",
            "templates": {f"Gun_{i + 1:02d}": level_gun(i, g[6], GUN_PLAY[i]) for i, g in enumerate(GUNS)}}
    with open(GUNS_OUT, "w") as f:
        f.write(fmt(guns) + "\n")
    print(f"wrote {os.path.relpath(GUNS_OUT, ROOT)}")


if __name__ == "__main__":
    sys.exit(main())
