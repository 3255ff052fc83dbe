import { describe, expect, it } from "vitest";
import { preset } from "./fixtures";
import { appPreview, canCreatePreset, canSaveEdit, editFieldsOf, failureText, MAX_USER_PRESETS, type EditFields } from "./presets";

describe("appPreview", () => {
  it.each([
    [[], null],
    [["code"], "code"],
    [["code", "slack", "zoom"], "code, slack, zoom"],
    [["code", "gnome-terminal", "slack", "firefox", "zoom"], "code, gnome-terminal, slack..."],
  ])("%j previews as %j", (apps, expected) => {
    expect(appPreview(apps)).toBe(expected);
  });
});

describe("the limit of user presets", () => {
  it.each([
    [0, true],
    [4, true],
    [5, false],
    [6, false],
  ])("with %i presets another may be created: %s", (count, expected) => {
    expect(MAX_USER_PRESETS).toBe(5);
    expect(canCreatePreset(count)).toBe(expected);
  });
});

describe("canSaveEdit", () => {
  const stored = preset("u1", { name: "Deep Coding" });
  const fields = (changes: Partial<EditFields>) => ({ ...editFieldsOf(stored), ...changes });
  it.each<[string, Partial<EditFields>, boolean, boolean]>([
    ["nothing changed", {}, false, false],
    ["only the icon changed", { icon: "\u{1F525}" }, false, true],
    ["only the mode changed", { mode: "Legend" }, false, true],
    ["only the duration changed", { durationMinutes: 50 }, false, true],
    ["only mental preparation changed", { includeMentalPrep: true }, false, true],
    ["the name typed back to its stored text", { name: "Deep Coding" }, false, false],
    ["a blank around the name is a change", { name: "Deep Coding " }, false, true],
    ["a name of blanks only", { name: "   ", icon: "\u{1F525}" }, false, false],
    ["a change while saving", { icon: "\u{1F525}" }, true, false],
  ])("%s", (_, changes, isSaving, expected) => {
    expect(canSaveEdit(fields(changes), stored, isSaving)).toBe(expected);
  });
});

describe("failureText", () => {
  it("shows an error object's message and the fallback for a plain rejection", () => {
    expect(failureText(new Error("disk full"), "Failed to save changes")).toBe("disk full");
    expect(failureText("Preset not found", "Failed to save changes")).toBe("Failed to save changes");
  });
});
