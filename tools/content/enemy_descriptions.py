"""What an enemy's description says: its way of fighting, read from its enemy-table row, in
English and Korean. A description tells the player what the enemy does, never its name again."""

# The enemy skills' lines (EEnemySkillType by number).
SKILL_LINES = {1:("Raises a shield that soaks up hits.","피해를 막는 보호막을 두릅니다."),
2:("Dodges shots inside its own field.","자신의 장막 안에서 공격을 피합니다."),
3:("Hides the invaders near it from your turrets.","주변 침략자를 포탑의 눈에서 숨깁니다."),
4:("Shrugs off all damage for a while.","잠시 동안 어떤 피해도 받지 않습니다."),
5:("Takes less damage from every hit.","받는 피해를 줄입니다."),
6:("Strikes with frost.","서리 공격을 합니다."),
7:("Calls in more invaders.","침략자를 더 불러냅니다."),
8:("Blinks ahead behind a shield.","보호막을 두르고 순간이동합니다."),
9:("Destroys shots fired at it.","날아오는 탄환을 부숩니다."),
10:("Speeds up the invaders around it.","주변 침략자를 빠르게 합니다."),
11:("Absorbs nearby invaders to grow stronger.","주변 침략자를 흡수해 강해집니다."),
12:("Leaves more invaders behind when it falls.","쓰러지면 침략자를 남깁니다."),
13:("Charges at the walls in a sudden rush.","갑자기 성벽으로 돌진합니다."),
14:("Rises again in a new form when it falls.","쓰러지면 다른 모습으로 되살아납니다."),
15:("Turns back time to undo its wounds.","시간을 되돌려 상처를 없앱니다."),
16:("Glides over the field.","전장 위를 미끄러지듯 날아갑니다."),
17:("Lies in wait, then springs an ambush.","숨어 있다가 기습합니다."),
18:("Drops fireballs from above.","위에서 불덩이를 떨어뜨립니다."),
19:("Dodges a shot now and then.","때때로 공격을 피합니다."),
20:("Moves in sudden bursts.","순간적으로 튀어나가며 움직입니다."),
21:("Lets the invaders around it dodge shots.","주변 침략자가 공격을 피하게 합니다."),
22:("Changes form as the fight goes on.","싸우는 동안 모습을 바꿉니다."),
23:("Heals the invaders around it.","주변 침략자를 치유합니다."),
24:("Dives onto the walls from above.","위에서 성벽으로 급강하합니다."),
25:("Changes its pace without warning.","예고 없이 속도를 바꿉니다."),
26:("Comes back smaller each time it falls.","쓰러질 때마다 작아져 다시 일어납니다."),
27:("Hurls rocks at the walls.","성벽에 바위를 던집니다."),
28:("Bursts into a spray of virus.","바이러스를 터뜨립니다."),
29:("Weaves from side to side as it comes.","좌우로 꼬이며 다가옵니다."),
30:("Fights up close, then from afar.","가까이서 싸우다 멀리서 공격합니다."),
31:("Merges with its kind into a bigger virus.","같은 종류와 합쳐져 더 커집니다."),
32:("Absorbs viruses to grow.","바이러스를 흡수해 커집니다."),
33:("Fires a demonic cannon.","마계의 대포를 쏩니다."),
34:("Teleports across the field.","전장을 순간이동합니다."),
35:("Drills through the ground.","땅을 뚫고 나아갑니다."),
36:("Shields the others when it falls.","쓰러지면 동료에게 보호막을 줍니다."),
37:("Drains health with its bites.","공격으로 체력을 빨아들입니다."),
38:("Breathes a stream of fire.","불길을 내뿜습니다.")}


# Enemy kinds (EEnemyType) and attack kinds (EEnemyAttackType) the lines tell apart.
ELITE, BOSS, PUNCHING_BAG, RAID_BOSS = 2, 3, 4, 5
RANGED = 2


def description_lines(row):
    """[(en, ko), ...]: the sentences that describe the enemy-table row, the most telling first."""
    kind, attack, skill = row["enemyType"], row["attackType"], row["skillType"]
    speed, health = row["moveSpeed"], row["maxHealth"]
    if kind == PUNCHING_BAG:
        return [("A training target: it stands still and takes every hit.", "훈련용 표적: 가만히 서서 모든 공격을 받아 냅니다.")]
    if kind == RAID_BOSS:
        return [("A raid boss the whole guild wears down together.", "길드 모두가 함께 쓰러뜨리는 레이드 보스입니다.")]
    if kind == BOSS:
        out = [("A boss that leads its stage's last wave.", "스테이지 마지막 웨이브를 이끄는 보스입니다.")]
        if speed == 0:
            out.append(("It holds its ground.", "제자리를 지킵니다."))
        elif speed >= 2:
            out.append(("It closes in fast.", "빠르게 다가옵니다."))
        elif speed <= 0.4:
            out.append(("Slow, but it takes a long time to fall.", "느리지만 쓰러뜨리기 오래 걸립니다."))
        return out
    if kind == ELITE:
        return [("An elite, far tougher than the invaders around it.", "주변 침략자보다 훨씬 단단한 정예입니다."),
                ("It strikes from a distance.", "멀리서 공격합니다.") if attack == RANGED
                else ("It fights at the walls.", "성벽 앞에서 싸웁니다.")]
    if skill in SKILL_LINES:
        out = [SKILL_LINES[skill]]
    elif attack == RANGED:
        out = [("Attacks the walls from a distance.", "멀리서 성벽을 공격합니다.")]
    else:
        out = [("Marches to the walls and strikes them.", "성벽까지 걸어와 공격합니다.")]
    # One trait more, the one that most changes how it is fought.
    if row["canSplit"]:
        out.append(("Splits in two when it falls.", "쓰러지면 둘로 갈라집니다."))
    elif row["canStealth"]:
        out.append(("Turns unseen when wounded.", "다치면 모습을 감춥니다."))
    elif speed >= 1.0:
        out.append(("Quick on its feet.", "발이 빠릅니다."))
    elif speed <= 0.5 and health >= 80:
        out.append(("Slow but sturdy.", "느리지만 단단합니다."))
    elif health >= 90:
        out.append(("Hard to bring down.", "쓰러뜨리기 어렵습니다."))
    elif health <= 35:
        out.append(("Falls to a few hits.", "몇 번만 맞아도 쓰러집니다."))
    elif row["isImmunKnockback"]:
        out.append(("Cannot be knocked back.", "밀려나지 않습니다."))
    return out


def describe(row):
    """The row's description texts (en, ko)."""
    lines = description_lines(row)
    return " ".join(en for en, _ in lines), " ".join(ko for _, ko in lines)
