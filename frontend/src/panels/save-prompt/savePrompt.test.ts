import { describe, expect, it } from "vitest";
import { clampPresetName, listText } from "./savePrompt";

describe("listText", () => {
  it.each([
    [[], "None selected"],
    [["code"], "code"],
    [["code", "slack", "zoom"], "code, slack, zoom"],
    [["code", "slack", "zoom", "gimp"], "code, slack, zoom, and 1 more"],
    [["code", "slack", "zoom", "gimp", "vlc"], "code, slack, zoom, and 2 more"],
  ])("%j reads %j", (items, text) => {
    expect(listText(items)).toBe(text);
  });
});

describe("clampPresetName", () => {
  const target = "\u{1F3AF}";
  it.each([
    ["a name within the limit stays whole", "Deep Coding", "Deep Coding"],
    ["fifty letters stay whole", "a".repeat(50), "a".repeat(50)],
    ["a longer paste keeps its first fifty", "b".repeat(30) + "c".repeat(40), "b".repeat(30) + "c".repeat(20)],
    ["25 emoji are 50 units and stay whole", target.repeat(25), target.repeat(25)],
    ["a 26th emoji is dropped whole", target.repeat(26), target.repeat(25)],
    ["an emoji across the limit is dropped, never halved", "a".repeat(49) + target, "a".repeat(49)],
    ["blanks count like any character", " ".repeat(60), " ".repeat(50)],
  ])("%s", (_, typed, kept) => {
    expect(clampPresetName(typed)).toBe(kept);
  });
});
