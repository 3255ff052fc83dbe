// The wizard's rules: its path through the steps, what lets NEXT through, and
// what the user's picks become.
import { describe, expect, it } from "vitest";
import type { ParkingLotItem } from "../../api/types";
import { normalizeParkingLotItem } from "../parking-lot/parkingLot";
import { storedItem } from "../parking-lot/testStore";
import { app, APPS, CONFIG_KEYS } from "./fixtures";
import {
  addDomainEntry,
  appResults,
  backStep,
  canGoNext,
  categoryIcon,
  chipIcon,
  defaultBrowser,
  domainExample,
  domainPlaceholder,
  handedOverTabs,
  nextMove,
  offeredSessionTypes,
  preselectedItems,
  stepTotal,
  toggleItem,
  wizardResult,
  type SessionType,
  type WizardStep,
} from "./wizard";

const parked = (text: string, extra: Partial<ParkingLotItem> = {}) =>
  normalizeParkingLotItem(storedItem(`i${text}`, text, { action: "next-session", ...extra }));

describe("session types and the step total", () => {
  it.each([
    { hasItems: false, types: ["deep", "admin"], total: 5 },
    { hasItems: true, types: ["deep", "parking-lot", "admin"], total: 6 },
  ])("with items parked: $hasItems", ({ hasItems, types, total }) => {
    expect(offeredSessionTypes(hasItems).map((type) => type.value)).toEqual(types);
    expect(stepTotal(hasItems)).toBe(total);
  });
});

describe("moves", () => {
  it.each<[SessionType, WizardStep, ReturnType<typeof nextMove>, WizardStep]>([
    ["deep", 1, 2, 1],
    ["deep", 2, "configure", 1],
    ["deep", 3, 4, 2],
    ["deep", 4, 5, 3],
    ["deep", 5, null, 4],
    ["admin", 2, "configure", 1],
    ["admin", 5, null, 4],
    ["parking-lot", 1, 2, 1],
    ["parking-lot", 2, 5, 1],
    ["parking-lot", 5, null, 2],
  ])("%s step %s: NEXT → %s, Back → %s", (type, step, next, back) => {
    expect(nextMove(step, type)).toBe(next);
    expect(backStep(step, type)).toBe(back);
  });

  it.each<[string, Parameters<typeof canGoNext>[0], boolean]>([
    ["step 1 always", { step: 1, type: "deep", selectedCount: 0, intention: "" }, true],
    ["a blank intention", { step: 2, type: "deep", selectedCount: 3, intention: " \t " }, false],
    ["an intention with blanks around it", { step: 2, type: "admin", selectedCount: 0, intention: " ship " }, true],
    ["no parked item selected", { step: 2, type: "parking-lot", selectedCount: 0, intention: "x" }, false],
    ["one parked item selected", { step: 2, type: "parking-lot", selectedCount: 1, intention: "" }, true],
    ["step 3 always", { step: 3, type: "deep", selectedCount: 0, intention: "" }, true],
    ["step 5 never", { step: 5, type: "parking-lot", selectedCount: 2, intention: "x" }, false],
  ])("NEXT with %s: %s", (_, gate, enabled) => {
    expect(canGoNext(gate)).toBe(enabled);
  });
});

describe("parked items", () => {
  it("preselects every open next-session item, more than three too", () => {
    const items = [
      parked("a"),
      parked("b", { action: "keep" }),
      parked("c"),
      parked("d", { status: "COMPLETED" }),
      parked("e"),
      parked("f", { action: null }),
      parked("g"),
    ];
    expect(preselectedItems(items)).toEqual(["a", "c", "e", "g"]);
  });

  it.each([
    { was: ["a", "b", "c", "d"], text: "e", now: ["a", "b", "c", "d"], case: "four chosen: no adding" },
    { was: ["a", "b", "c", "d"], text: "b", now: ["a", "c", "d"], case: "four chosen: removing" },
    { was: ["a", "c", "d"], text: "e", now: ["a", "c", "d"], case: "three chosen: still no adding" },
    { was: ["a", "d"], text: "e", now: ["a", "d", "e"], case: "two chosen: adding" },
    { was: [], text: "a", now: ["a"], case: "none chosen: adding" },
  ])("$case", ({ was, text, now }) => {
    expect(toggleItem(was, text)).toEqual(now);
  });

  it("items sharing a text are chosen and dropped as one", () => {
    const items = [parked("same", { id: "1" }), parked("other", { id: "2" }), parked("same", { id: "3" })];
    const chosen = preselectedItems(items);
    expect(chosen).toEqual(["same", "other", "same"]);
    expect(toggleItem(chosen, "same")).toEqual(["other"]);
    expect(toggleItem(["other"], "same")).toEqual(["other", "same"]);
  });
});

describe("application search", () => {
  const many = Array.from({ length: 10 }, (_, i) => app(`App ${i}`));
  const spaced = [app("Code"), app("VS Code"), app("Xcode"), app("Visual Studio Code")];

  it.each([
    { search: "", apps: many, names: many.slice(0, 8).map((a) => a.name) },
    { search: "   ", apps: many, names: many.slice(0, 8).map((a) => a.name) },
    { search: "app", apps: many, names: many.slice(0, 8).map((a) => a.name) },
    { search: "app 9", apps: many, names: ["App 9"] },
    { search: "CODE", apps: spaced, names: ["Code", "VS Code", "Xcode", "Visual Studio Code"] },
    { search: " code", apps: spaced, names: ["VS Code", "Visual Studio Code"] },
    { search: "code ", apps: spaced, names: [] },
  ])("'$search' finds $names", ({ search, apps, names }) => {
    expect(appResults(apps, search).map((a) => a.name)).toEqual(names);
  });

  it.each([
    ["editor", "⌘"],
    ["terminal", "▶"],
    ["browser", "🌐"],
    [null, "●"],
    ["games", "●"],
    ["constructor", "●"],
  ])("category %s has the icon %s", (category, icon) => {
    expect(categoryIcon(category)).toBe(icon);
  });

  it("a chip takes the icon of the scanned app of its name, ● for a name not scanned", () => {
    expect(chipIcon(APPS, "Slack")).toBe("💬");
    expect(chipIcon(APPS, "slack")).toBe("●");
  });
});

describe("the default browser", () => {
  const edge = app("Microsoft Edge", "browser");
  const chrome = app("Google Chrome", "browser");
  const safari = app("Safari", "browser");
  const firefox = app("Firefox", "browser");

  it.each([
    { browsers: [edge, chrome], chosen: "", picked: "Google Chrome" },
    { browsers: [chrome, edge], chosen: "", picked: "Google Chrome" },
    { browsers: [firefox, safari, edge], chosen: "", picked: "Safari" },
    { browsers: [app("Chromium", "browser"), safari], chosen: "", picked: "Safari" },
    { browsers: [firefox, edge], chosen: "", picked: "Firefox" },
    { browsers: [], chosen: "", picked: "" },
    { browsers: [edge, chrome], chosen: "Microsoft Edge", picked: "Microsoft Edge" },
    { browsers: [edge, chrome], chosen: "None", picked: "None" },
    { browsers: [edge], chosen: "Opera", picked: "Opera" },
  ])("$browsers.length found, '$chosen' chosen → '$picked'", ({ browsers, chosen, picked }) => {
    expect(defaultBrowser(browsers, chosen)).toBe(picked);
  });
});

describe("domains", () => {
  it("adds entries up to five; from the third on, inputs share the code host's placeholder", () => {
    let entries = ["", "", ""];
    for (let i = 0; i < 4; i++) entries = addDomainEntry(entries);
    expect(entries).toHaveLength(5);
    expect([0, 1, 2, 3, 4].map(domainPlaceholder)).toEqual([
      "claude.ai",
      "docs.google.com",
      "github.com",
      "github.com",
      "github.com",
    ]);
  });

  it.each([
    { entries: ["", "", ""], tabs: [] },
    { entries: [" ", "github.com", "", " notion.so "], tabs: ["github.com", " notion.so "] },
    { entries: ["b.com", "a.com"], tabs: ["b.com", "a.com"] },
  ])("hands over $tabs", ({ entries, tabs }) => {
    expect(handedOverTabs(entries)).toEqual(tabs);
  });

  it("the example box speaks of the first entry that is not blank", () => {
    expect(domainExample(["", "  "])).toBeNull();
    const example = domainExample(["  ", "github.com", "notion.so"]);
    expect(example?.title).toBe("Example: github.com will allow:");
    expect(example?.lines).toEqual([
      { allowed: true, address: "https://github.com/any/path/here" },
      { allowed: true, address: "https://github.com/app/12345" },
      { allowed: false, address: "https://othersite.com/github.com" },
    ]);
  });
});

describe("the session configuration", () => {
  const values = {
    mode: "Flow" as const,
    duration: 45,
    intention: "  ship it ",
    chosenApps: ["Slack"],
    domainEntries: ["", "github.com", " "],
    selectedItems: ["a", "b"],
  };

  it.each<[SessionType, string[]]>([
    ["deep", []],
    ["admin", []],
    ["parking-lot", ["selectedParkingLotItems"]],
  ])("%s: keys in order, with the selected items only for a parking-lot session", (sessionType, extra) => {
    const result = wizardResult({ ...values, sessionType });
    expect(Object.keys(result)).toEqual([...CONFIG_KEYS, ...extra]);
    expect(result).toMatchObject({ intention: "  ship it ", durationMinutes: 45, whitelistedTabs: ["github.com"] });
  });
});
