"""Writes the campaign's stage data (content/data): the headers (stageinfo.json) and one scenario per
stage (00001.json ... 00100.json), each a JSON array of records as ostral-data packs them.

Run: python3 content/tools/make_stages.py content/data      (writes the files)
     python3 content/tools/make_stages.py --check content/data  (exit 1 when a file differs)

Every stage is made from the tables below, so a change of the armies (a new unit, a new boss) is a
change of ARMY or BOSSES and a run of this script.

- A stage's difficulty `level` rises with its number; the first stage of each chapter of ten is a
  breather (a few levels easier than the stage before it) and a milestone stage a few levels harder.
- A chapter leans on one place's army (its `home`): most of the stage's enemies come from it, its
  base is the boss, and the background is one of that place's three sets, cycled along the campaign.
- A scenario is a steady stream of the home's cheap melee unit, one entry per further role the
  level has unlocked (units of the home's army, or of another place when the home has none for the
  role yet), enemy rushes, and on late stages a closing top-up wave (repeat count 0: the unit is
  sent whenever fewer than its on-field limit stand on the field).
"""
import json, os, sys

STAGES = 100
CHAPTER = 10
BACK_RUN = 4                 # stages in a row on one background set

# The units each place's army has by role. A role that a place lacks is taken from the next place
# that has it. Codes must have parameters and templates in assets/.
ROLES = ("melee", "tank", "archer", "thrower", "support", "hinder", "converter")
ARMY = {
    "01": {"melee": "01002", "tank": "01003", "archer": "01004", "thrower": "01005",
           "support": "01006", "hinder": "01007", "converter": "01008"},
    "02": {"melee": "02002", "tank": "02003", "archer": "02004", "thrower": "02005",
           "support": "02006", "hinder": "02007", "converter": "02008"},
    "03": {"melee": "03002", "tank": "03003", "archer": "03004", "thrower": "03005",
           "support": "03006", "hinder": "03007", "converter": "03008"},
}
# The bosses of each place's milestones, in campaign order; a place without bosses of its own yet
# is led by its base. A milestone is the last stage of a chapter.
BOSSES = {"01": ["01010", "01011", "01012"], "02": ["02010", "02011", "02012"],
          "03": ["03010", "03011", "03012"]}

# The home place of each chapter: the campaign visits the three places in turn.
CHAPTER_HOME = ("02", "03", "01", "02", "03", "01", "02", "03", "01", "02")

# Level at which a role's entry joins the scenario, its share of the enemy pressure, and the
# first second it can be sent.
ROLE_UNLOCK = {"tank": (4, 0.18, 30.0), "support": (9, 0.10, 50.0), "hinder": (12, 0.10, 55.0),
               "thrower": (18, 0.14, 45.0), "archer": (16, 0.16, 20.0), "converter": (14, 0.08, 70.0)}
ROLES_AT_ONCE = 3            # role entries a stage has at most, besides the melee
ROLE_TURN = 3                # roles the choice moves on from one stage to the next
ROLE_LATE = 48.0             # seconds a role's first sorties come later at its unlock level
ROLE_LATE_STEP = 4.0         # ... less per level past it
ROLE_REPEAT_STEP = 8         # levels past its unlock for each further sortie of a role's entry
# Summon cost of each enemy unit, the measure of its weight in the pressure.
COST_FILE = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "UnitInfomation", "{}.json")

BOSS_LIFE_FIRST = 800.0      # stage 1's boss life
BOSS_LIFE_STEP = 10.0        # added per stage
BOSS_LIFE_BREATHER = 150.0   # taken off on a breather
MELEE_INTERVAL_FIRST = 14.0  # seconds between the home melee's sorties at level 1
MELEE_INTERVAL_LAST = 6.0    # ... and at the last level
PRESSURE_FIRST = 4.0         # summon cost per second the further roles send, at level 1
PRESSURE_STEP = 0.25         # ... added per level
LEVEL_PER_STAGE = 0.18       # how fast the levels rise along the stages
LEVEL_BEND = 40              # ... up to this stage, then slower: the armies stop growing
LEVEL_PER_STAGE_LATE = 0.02
BREATHER = 3                 # levels a chapter's first stage is easier than its number
MILESTONE_EXTRA = 1          # levels a milestone is harder
MILESTONE_LIFE = 1.1         # boss life factor of a milestone
GUESTS_FROM = (3, 10)        # levels from which the two other places' melee join
RUSH_FIRST = 120.0           # the first enemy rush's second at level 0
RUSH_EARLIER = 0.2           # ... that much earlier per level
RUSH_EARLIEST = 100.0
RUSH_MORE_EVERY = 18         # levels for each further rush
RUSH_INTERVAL = 40.0         # seconds between rushes
CLOSING_FROM = 17            # level from which stages end with a top-up wave


def cost(code):
    with open(COST_FILE.format(code), encoding="utf-8") as f:
        return json.load(f)["summonCost"]


def milestone(stage):
    return stage % CHAPTER == 0


def breather(stage):
    return stage > 1 and stage % CHAPTER == 1


def level(stage):
    early = min(stage - 1, LEVEL_BEND)
    lv = 1 + int(early * LEVEL_PER_STAGE + (stage - 1 - early) * LEVEL_PER_STAGE_LATE)
    if breather(stage):
        lv -= BREATHER
    if milestone(stage):
        lv += MILESTONE_EXTRA
    return lv


def home(stage):
    return CHAPTER_HOME[(stage - 1) // CHAPTER]


def unit_for(place, role):
    order = [place] + [p for p in sorted(ARMY) if p != place]
    for p in order:
        if role in ARMY[p]:
            return ARMY[p][role]
    raise ValueError(f"no army has a unit for the role {role}")


def other_places(stage):
    # the places after the home, in turn
    places = sorted(ARMY)
    i = places.index(home(stage))
    return places[i + 1:] + places[:i]


def header(stage):
    h = home(stage)
    chapter = (stage - 1) // CHAPTER
    sets = {"01": 1, "02": 4, "03": 7}[h]
    back = sets + ((stage - 1) % CHAPTER // BACK_RUN + chapter) % 3
    boss = h + "001"
    if milestone(stage):
        own = BOSSES[h]
        if own:
            # the place's earlier milestones come first
            nth = sum(1 for s in range(CHAPTER, stage, CHAPTER) if home(s) == h)
            boss = own[min(nth, len(own) - 1)]
    life = BOSS_LIFE_FIRST + BOSS_LIFE_STEP * (stage - 1) - BOSS_LIFE_BREATHER * breather(stage)
    if milestone(stage):
        life *= MILESTONE_LIFE
    return {"stageNo": stage, "stageBackNo": back, "enemyBossUnitCode": boss,
            "enemyBossLifePoint": float(round(life / 10.0) * 10)}


def entry(start, code, interval, repeat):
    return {"startTime": round(start, 1), "unitCode": code, "intervalTime": round(interval, 1),
            "repeatCount": repeat}


def scenario(stage):
    lv = level(stage)
    h = home(stage)
    t = min(max(lv - 1, 0) / max(level(STAGES) - 1, 1), 1.0)
    melee = MELEE_INTERVAL_FIRST + (MELEE_INTERVAL_LAST - MELEE_INTERVAL_FIRST) * t
    out = [entry(2.0 + stage % 3, unit_for(h, "melee"), melee, -1)]
    # the other places' melee join in turns, a limited number of times
    for i, p in enumerate(other_places(stage)):
        if lv < GUESTS_FROM[i]:
            continue
        start = 40.0 + 15.0 * i + (stage % 5)
        out.append(entry(start, unit_for(p, "melee"), melee * 1.6, 2 + lv // 5))
    pressure = PRESSURE_FIRST + PRESSURE_STEP * (lv - 1)
    # of the roles the level has unlocked, a few in turn along the stages
    unlocked = [r for r in ROLES[1:] if lv >= ROLE_UNLOCK[r][0]]
    picked = min(len(unlocked), ROLES_AT_ONCE)
    first = stage * ROLE_TURN % len(unlocked) if unlocked else 0
    chosen = set((unlocked[first:] + unlocked[:first])[:picked])
    for k, role in enumerate(ROLES[1:]):
        unlock, share, start = ROLE_UNLOCK[role]
        if role not in chosen:
            continue
        # every third role entry comes from another place than the home
        place = h if k % 3 != 2 else other_places(stage)[stage % 2]
        code = unit_for(place, role)
        interval = max(cost(code) / (pressure * share * 4.0), 6.0)
        # a role comes in late and once at first, then earlier and more often
        repeat = 1 + (lv - unlock) // ROLE_REPEAT_STEP
        late = max(0.0, ROLE_LATE - ROLE_LATE_STEP * (lv - unlock))
        out.append(entry(start + late + (stage % 4) * 2.0, code, interval, repeat))
    # rushes: one at first, then more and earlier
    first_rush = max(RUSH_FIRST - lv * RUSH_EARLIER, RUSH_EARLIEST)
    rushes = 1 + lv // RUSH_MORE_EVERY
    out.append(entry(first_rush, "R", RUSH_INTERVAL, rushes))
    if lv >= CLOSING_FROM and stage % 2 == 0:
        out.append(entry(150.0, unit_for(other_places(stage)[0], "melee"), 0.0, 0))
    out.sort(key=lambda e: e["startTime"])
    return out


def files():
    out = {"stageinfo.json": [header(s) for s in range(1, STAGES + 1)]}
    for s in range(1, STAGES + 1):
        out[f"{s:05d}.json"] = scenario(s)
    return {name: json.dumps(records, indent=2, ensure_ascii=False) + "\n" for name, records in out.items()}


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    if len(args) != 1:
        sys.stderr.write("usage: make_stages.py [--check] DATA_DIR\n")
        return 2
    folder = args[0]
    wanted = files()
    differ = []
    for name, text in wanted.items():
        path = os.path.join(folder, name)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                differ.append(name)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if check:
        stray = sorted(n for n in os.listdir(folder) if n.endswith(".json") and n not in wanted)
        for name in differ + stray:
            sys.stderr.write(f"{os.path.join(folder, name)} differs from make_stages.py's output\n")
        return 1 if differ or stray else 0
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
