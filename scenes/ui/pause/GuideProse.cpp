// The field guide's and the codex's words. Each note tells what the kind does in a fight as the
// kind really does it: its way of moving and attacking, its reach and pace, what it leaves
// behind, and, for the two bosses that care, which damage hurts them.
#include "scenes/ui/pause/GuideProse.h"

namespace game::guide {

// clang-format off
extern const std::array<EnemyNotes, 63> FIELD_GUIDE = {{
    // --- the regular kinds ---
    {"slime",
     "A slow blob that creeps up and bites, leaving a slimeball behind when it bursts.",
     "Strike once as it closes, then step back. Finish the slimeball it leaves before it hops at you."},
    {"blue_slime",
     "A quick slime that gathers itself and springs at you from close range.",
     "Its hop is short and slow. Sidestep when it tenses, then punish it before its next spring."},
    {"green_slime",
     "A heavier slime that soaks up more blows and bites in quick succession.",
     "It is the slowest slime, so keep moving and hit it from the side between bites."},
    {"slimeball",
     "A tiny splash of slime that darts at you in short, fast hops.",
     "One solid hit pops it. Clear them quickly before they surround you."},
    {"mimic",
     "A hungry chest that springs to life when opened and lunges from far away.",
     "Back off as soon as a chest stirs. Dodge the long lunge, then strike before it can lunge again."},
    {"goblin",
     "A nimble goblin that keeps its distance and flings knives at you.",
     "Its throws come quickly but fly straight. Close in fast; it backs away slower than it runs."},
    {"soldier",
     "A sturdy foot soldier who marches straight at you and strikes up close.",
     "Slow and predictable. Hit it, step out of reach before its blow lands, and repeat."},
    {"swordsman",
     "A quick duellist who dashes in with a lunging cut from mid range.",
     "Its lunge is fast but light. Step aside as it braces, then counter before it lunges again."},
    {"archer",
     "A bowman who keeps well back and looses arrows from long range.",
     "Its draw is slow and easy to read. Strafe sideways as it aims, then rush it down."},
    {"skeleton",
     "A brittle skeleton that hangs back and throws knives at you.",
     "Fragile and slow to throw again. Close the gap after a knife flies and break it quickly."},
    {"skeleton_archer",
     "A skeletal archer that holds its ground at range and fires steady arrows.",
     "Put a pillar between you to spoil its aim, then close in while it readies the next arrow."},
    {"armored_skeleton",
     "A skeleton in heavy plate that trudges forward and hits hard up close.",
     "It is slow but each blow is heavy. Hit and back away; never trade blows within its reach."},
    {"greatsword_skeleton",
     "A towering skeleton whose greatsword carries it forward in a long lunge.",
     "Watch for the brace before its lunge and dash aside. Its long cooldown leaves room to strike."},
    {"orc",
     "A burly orc that charges in with a heavy lunge, then lumbers after you.",
     "Its lunge has the longest rest of any orc. Dodge it, then get several hits in."},
    {"elite_orc",
     "A seasoned orc warrior whose lunge strikes twice as hard as a common orc's.",
     "Keep it at the edge of its reach and bait the lunge. Never stand in line when it braces."},
    {"armored_orc",
     "A slow orc in thick armour that soaks blows and lunges with a heavy strike.",
     "It is slow on its feet. Sidestep the lunge and strike it hard during the long cooldown."},
    {"armored_axeman",
     "An axe-wielding brute in full armour whose chop hits harder than any other.",
     "Very slow, but its chop is brutal. Stay outside its reach and strike only after it swings."},
    {"orc_rider",
     "An orc on a charging mount that crosses the room in a single rush.",
     "It starts its charge from far away. Keep moving sideways so the rush runs past you."},
    {"lancer",
     "A spear fighter with the longest reach, thrusting forward in a fast lunge.",
     "Its thrust covers a lot of ground. Dodge across the line of the lance, not backwards."},
    {"werewolf",
     "A swift beast that leaps at you from afar with savage, quick pounces.",
     "Its leap is fast and frequent. Dash sideways as it crouches and hit it when it lands."},
    {"forest_bear",
     "A huge bear that plods toward you and mauls with heavy swipes.",
     "Slow but hits hard. Strike as it approaches, then step back before it swipes."},
    {"knight",
     "An armoured knight who closes the gap with a sudden charging lunge.",
     "Its lunge is short and well telegraphed. Sidestep, then punish the long recovery."},
    {"knight_templar",
     "A holy warrior in heavy armour who advances slowly and strikes with force.",
     "Tough and patient. Wear it down with hit-and-run and keep out of its long reach."},
    {"priest",
     "A dark priest who keeps its distance and casts single shadow bolts.",
     "Its bolts are slow and come one at a time. Weave through them and close the gap."},
    {"wizard",
     "A robed caster who keeps back and hurls three dark bolts in a tight fan.",
     "Step out of the fan's path rather than through it. Rush in while it recharges."},
    {"necromancer",
     "A gaunt caster that sends a wide spread of slow dark bolts from afar.",
     "The gaps between its bolts are wide. Slip through one and strike; it is frail."},
    {"demon",
     "A fiery demon that keeps its distance and hurls twin fireballs.",
     "Its twin fireballs spread a little. Move well to one side rather than between them."},
    {"ghost",
     "A drifting spirit that circles around you and casts a slow dark bolt.",
     "It orbits rather than approaches. Cut across its circle and hit it; it is fragile."},
    {"warlock",
     "A quick caster who fires fast fans of dark bolts with little warning.",
     "Its casts come fast. Keep cover between you and close in behind a pillar."},
    {"dragon",
     "A young dragon that keeps its distance and breathes a fan of three fireballs.",
     "Sidestep the outer fireballs early. It backs away slower than you run, so chase it down."},
    {"flying_creature",
     "A darting bat that flutters close and makes quick, short dives at you.",
     "Its dive is brief and weak. Swing as it comes in; one or two hits bring it down."},
    {"wolf",
     "A lean wolf that runs you down and snaps at you with short leaps.",
     "Wolves come fast but fall quickly. Meet the leap with a swing of your own."},
    {"warg",
     "A large, fast wolf-beast that leaps at you from a good distance.",
     "Sidestep as it crouches and strike while its leap cools down."},
    {"troll",
     "A hulking troll that shambles forward and pounds you with heavy blows.",
     "Very slow. Use hit-and-run and keep just beyond its short reach."},
    {"centaur",
     "A centaur that charges in from long range with a galloping lunge.",
     "Its charge starts far away but hits lightly. Dodge sideways and strike its flank."},
    {"forest_wolf",
     "A wolf of the deep woods that hunts you down with short, quick leaps.",
     "Fast but fragile. Meet its leap with a swing and it soon falls."},
    {"forest_mushroom",
     "A creeping fungus that shuffles toward you and bumps you up close.",
     "Barely faster than standing still. Strike freely, but do not let it corner you."},
    {"gnoll_scout",
     "A wiry gnoll that keeps its distance and throws knives quickly.",
     "Fragile and quick to throw again. Charge straight in and finish it fast."},
    {"gnoll_shaman",
     "A gnoll caster that hangs back and flings fans of three dark bolts.",
     "Its bolts are slow. Step between the spreads and go for it first in any pack."},
    {"gnoll_brute",
     "A muscular gnoll that barrels forward in a heavy, hard-hitting lunge.",
     "Its lunge is strong but slow to come back. Dodge it, then punish it."},
    {"goblin_king",
     "A crowned goblin that stays back and fires wide fans of five fireballs.",
     "Find the gap in its five-shot fan and strike in the long pause between volleys."},
    {"stone_sentinel",
     "A living statue that grinds slowly forward and crushes what it reaches.",
     "The slowest of common foes. Strike and step back; it cannot catch you."},
    {"acid_slime",
     "A bubbling slime that keeps its distance and spits small burning globs.",
     "Its spit is slow and aimed at where you stand. Keep moving and close in."},
    {"goblin_bomber",
     "A goblin that throws a wide spread of three slow fire bombs from afar.",
     "Its bombs are slow and spread wide. Weave between them and rush it down."},
    {"bloodfang",
     "A blood-crazed beast with the fastest, most frequent lunges of any hunter.",
     "It leaps from far and often. Dodge at the last moment and strike right after."},
    {"beast_shaman",
     "A tribal caster that sends out rings of six slow dark bolts around itself.",
     "Its ring is not aimed. Slip through a gap between bolts and attack it."},
    {"bone_warden",
     "A heavily armoured skeleton guard that lunges with a crushing strike.",
     "It lunges only from close range. Bait the lunge, step aside, then strike."},
    {"crypt_shade",
     "A fast, restless spirit that circles you and fires quick dark bolts.",
     "It casts more often than a ghost. Break its line of sight and strike as it circles."},
    {"thorn_witch",
     "A witch of the grove who hurls dense fans of five dark bolts.",
     "Her fan is tight; step well to the side of it. Close in during her long recast."},
    {"sporeling",
     "A walking spore that bursts out a ring of slow spores when you come near.",
     "Its ring comes before its bite. Step back through a gap, then strike."},
    {"abyss_reaver",
     "A demon warrior that hurls fireballs from afar and lunges when you draw close.",
     "At range it throws fire; up close it lunges. Stay on the move, then strike after a lunge."},
    {"void_sentinel",
     "A void-touched statue that pulses rings of eight dark bolts as you approach.",
     "Slow but tough. Its ring fires once you are close; slip through a gap and keep hitting."},
    // --- the bosses ---
    {"slime_boss",
     "A vast slime that lunges at you and keeps splitting off smaller slimes.",
     "Clear the small slimes before they pile up. Dodge its lunge, and expect three more slimes when it falls."},
    {"green_slime_boss",
     "A towering green slime that spawns slime broods and lunges at intruders.",
     "Thin out its brood first, then dodge the lunge. It bursts into three slimes at death."},
    {"minotaur_boss",
     "A raging bull-man that swings up close and charges across the room.",
     "Sidestep late in its charge telegraph; the direction locks. Punish it while it is stunned after the charge."},
    {"stone_golem_boss",
     "An ancient stone machine that hurls rocks and sweeps a beam once badly hurt.",
     "Arrows do nothing and melee is halved. Water hits double; other magic barely scratches it, and none passes its shield."},
    {"forest_guardian_boss",
     "A living tree that summons beasts, raises roots and fires fans of thorns.",
     "Step off the root marks at once. Do not linger close; it bashes anyone within reach."},
    {"cyclops_boss",
     "A one-eyed giant that leaps onto you and sprays rings of rocks as it lands.",
     "Melee is halved and magic does nothing. Every crossbow bolt strikes its eye for double damage, no aim needed."},
    {"goblin_warlord_boss",
     "A goblin chieftain who calls in archers and goblins and fires volleys of fire.",
     "Deal with its summons before they gather. Its rings leave gaps; slip through and strike."},
    {"dire_werewolf_boss",
     "A monstrous wolf that swipes up close and pounces from across the room.",
     "Its pounce locks on just before it leaps, so dodge late. In its second phase, wolves answer its howl."},
    {"grave_lich_boss",
     "An undead sorcerer that raises the dead and fills the room with dark bolts.",
     "Step off the ground marks quickly and thin out its summons. It keeps its distance, so press it."},
    {"thorn_dragon_boss",
     "A dragon of briars that fires thorn volleys and makes roots burst underfoot.",
     "Keep moving to escape the roots, and watch for the gaps in its thorn rings."},
    {"abyss_demon_boss",
     "A lord of the abyss that alternates fans and rings of fire and void bolts.",
     "It never summons, but its volleys never stop. Read each pattern and strike when it circles close."},
}};

// The ten pages of codex text, five on the regions of the dungeon and five on its features. The id
// is the key codex_body() searches for, so renaming one here without its users makes the page come
// back empty. Each body is built from adjacent literals that the compiler joins with nothing
// between them, which is why the pieces end in a space: without it "when it dies, " and "and the
// mother slimes" would run together. Figures such as 20 HP, +10 damage or 10 gold are plain words
// here, so a change to those rules must be made in the text by hand.
extern const std::array<CodexBody, 10> CODEX_BODIES = {{
    {"slime_warrens",
     "The first floors belong to the slimes. A common slime bursts into a slimeball when it dies, "
     "and the mother slimes that rule the warrens keep spawning broods of their own. Clear the "
     "small ones before a crowd can form."},
    {"beast_warrens",
     "Below the slimes, the warrens fill with wolves, orcs and beasts that hunt in packs. Most of "
     "them brace for a moment and then lunge across the floor. Watch for the brace, dash aside at "
     "the last moment, and strike while the lunge cools down."},
    {"stone_crypt",
     "The crypt's dead wear heavy armour and shrug off careless blows, while archers and casters "
     "cover them from the back. Cracked walls here often hide caches, and traps guard the halls, "
     "so watch the floor as you fight."},
    {"enchanted_grove",
     "The grove is thick with witches, shamans and priests who fight from afar with dark bolts. "
     "Shrines and rune seals lie hidden among the trees, offering rewards to those who read them "
     "well."},
    {"ancient_depths",
     "The deepest floors gather every danger of the dungeon at once: demons, armoured brutes and "
     "casters fight side by side. Down here each bargain matters, so weigh every point of health, "
     "coin of gold and key before you spend it."},
    {"shrines",
     "A blood shrine takes 20 HP and grants +10 damage for the floor. A fortune shrine asks 10 "
     "gold and may return gold, potions, a key or even a relic. A chaos shrine gives haste, power "
     "or healing, each with a sting."},
    {"rune_doors",
     "A rune seal has three stone pads and a row of small plates showing the order to step on "
     "them. Step on the pads in that order to earn 10 gold and a potion; a wrong pad sends the "
     "sequence back to the start."},
    {"mimics",
     "Not every chest is what it seems: now and then one springs to life as a mimic. Its first "
     "lunge is long and hits hard, so back away the moment a chest stirs, dodge, and then strike. "
     "A slain mimic drops an elite's share of loot."},
    {"elite_marks",
     "Elites carry a mark: swift ones move faster, armored ones have more health, and volatile "
     "ones burst into fireballs when they die. Vampiric elites heal by hurting you, enraged ones "
     "grow frenzied at half health, and arcane ones attack more often."},
    {"weapon_traits",
     "Every weapon kind rolls a trait, from Standard to Keen, Swift or Brutal, which adds damage "
     "or shortens its skill's cooldown. Carry a second copy and merge the two in the inventory to "
     "raise the weapon a level and unlock its combat trait."},
}};
// clang-format on

extern const std::string_view SILVER_KEY_DESCRIPTION =
    "Opens locked chests throughout the dungeon. In the Ancient Depths it takes the form of the "
    "Ancient Key.";
// Tells what the scroll does, while the "lore_scroll" row in ITEM_SOURCES tells where it is found;
// a change to the item may touch both. The view points at a string literal, which lives as long as
// the program, so it can be handed on without a copy. `extern` matters on these constants: a const
// at namespace scope is otherwise private to its source file unless a declaration already seen
// says differently, and other files could not link to it.
extern const std::string_view LORE_SCROLL_DESCRIPTION =
    "A collectible scroll that reveals one hidden page of the codex.";

// One sentence per source. "weapon", "potion", "material" and "relic" name whole kinds, while
// "silver_key" and "lore_scroll" each name a single item, so the first column mixes two sorts of
// key. The array size is part of the type: a seventh row does not compile until the 6 is raised,
// whereas a removed row compiles and leaves a blank one at the end. The size therefore has to
// change together with the rows, and the same holds for the two larger tables above.
extern const std::array<SourceLine, 6> ITEM_SOURCES = {{
    {"weapon", "Found in weapon rooms and armouries, at merchants and among dungeon rewards."},
    {"potion", "Found in chests, at merchants, in room rewards and now and then on fallen enemies."},
    {"material", "A rare drop from elites, bosses and secret guardians."},
    {"relic", "Won from bosses, shrines, merchants and rare reward choices."},
    {"silver_key", "Found in special rooms, as shrine rewards and at merchants."},
    {"lore_scroll", "Found as scroll pickups hidden in dungeon rooms."},
}};

// Finds the row for an enemy id and returns a pointer into FIELD_GUIDE itself, not a copy. The
// table is const and lives for the whole program, so the caller may keep the pointer and must not
// free it. The field guide page takes `info` from it for the summary and `tip` for the combat
// notes, and escapes both. The notes must therefore stay plain text: a [b] typed into the table
// would appear on the page as those three characters.
const EnemyNotes* find_enemy_notes(std::string_view enemy_id) {
    // Compares whole ids, with case, from the top, and the first match wins, so a second row with
    // the same id would never be reached. "slime" does not catch "slime_boss": that search passes
    // the 52 regular kinds and stops at the first boss row. At 63 rows a plain walk is enough, and
    // the order of the rows has no effect on the result as long as the ids differ. The loop
    // variable must stay a reference, because its address is returned; with a copy, the pointer
    // would refer to a local that is gone after the return.
    for (const EnemyNotes& n : FIELD_GUIDE)
        if (n.id == enemy_id) return &n;
    // An id without a row is a normal result and not an error, so each caller has to test the
    // pointer before reading from it. enemy_summary() and enemy_details() put an empty view in its
    // place: the entry then keeps its heading and the figures from the record, and only the prose
    // is blank. An enemy added to the guide's ids but not to this table would show up in just that
    // way, with no message to point at the gap.
    return nullptr;
}

// Looks up a codex page by its id and returns the text itself rather than the row, so the caller
// has no pointer to test. The price is that an unknown id and a row with an empty body look the
// same from outside. None of the ten rows has an empty body, so for now an empty result means that
// the id was not found. The text returned is stored with the table and stays valid after the call.
std::string_view codex_body(std::string_view lore_id) {
    // The same walk as in find_enemy_notes(): exact ids, first match wins. "rune_doors" is the
    // seventh row, so it is found after seven comparisons, and an unknown id costs all ten. The
    // reference here just avoids copying a row at each step.
    for (const CodexBody& b : CODEX_BODIES)
        if (b.id == lore_id) return b.body;
    // An empty view has length 0 and a null data pointer. Callers should go by its size or empty()
    // and not pass data() to code that expects a C string. Appending it to a std::string or
    // comparing it is fine and adds nothing.
    return {};
}

}  // namespace game::guide
