import { describe, expect, it } from "vitest";
import { isBadgeTestToggle, parseTestFigure, previewAlertText } from "./badgeDev";

const key = (key: string, mods: { ctrl?: boolean; meta?: boolean; shift?: boolean } = {}) => ({
  key,
  ctrlKey: mods.ctrl ?? false,
  metaKey: mods.meta ?? false,
  shiftKey: mods.shift ?? false,
});

describe("the badge test panel's shortcut", () => {
  it.each([
    ["Ctrl+Shift+B", key("B", { ctrl: true, shift: true }), true],
    ["Cmd+Shift+B", key("B", { meta: true, shift: true }), true],
    ["a lower-case b with the modifiers", key("b", { ctrl: true, shift: true }), true],
    ["Ctrl+B without shift", key("b", { ctrl: true }), false],
    ["Shift+B without ctrl or cmd", key("B", { shift: true }), false],
    ["Ctrl+Shift+another letter", key("N", { ctrl: true, shift: true }), false],
  ])("%s", (_, event, toggles) => {
    expect(isBadgeTestToggle(event)).toBe(toggles);
  });
});

describe("a test figure's field", () => {
  it.each([
    ["12", 12],
    ["0", 0],
    ["abc", 0],
    ["", 0],
    ["3.7", 3],
    ["-2", -2],
  ])("%j reads as %d", (text, value) => {
    expect(parseTestFigure(text)).toBe(value);
  });
});

it("the preview alert names the service in capitals above a blank line", () => {
  expect(previewAlertText("twitter", "Hello\n\n#Focus")).toBe("TWITTER Preview:\n\nHello\n\n#Focus");
});
