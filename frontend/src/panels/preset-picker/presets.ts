// The preset picker's rules without the DOM: the icons offered, the limit of
// user presets, how a card previews its applications and when an edit may be saved.
import type { Preset, SessionMode } from "../../api/types";

/** The back end refuses a sixth user preset as well. */
export const MAX_USER_PRESETS = 5;

export const PRESET_ICONS = [
  "\u{1F3AF}", "\u{1F525}", "\u{1F30A}", "\u{1F9D8}", "\u26A1", "\u{1F680}",
  "\u{1F4BB}", "\u{1F4DD}", "\u{1F4E7}", "\u{1F3A8}", "\u{1F4DA}", "\u{1F527}",
  "\u{1F4A1}", "\u{1F3C3}", "\u{1F3AE}", "\u{1F3B5}", "\u{1F4CA}", "\u2728",
] as const;

export function canCreatePreset(userPresetCount: number): boolean {
  return userPresetCount < MAX_USER_PRESETS;
}

/** The card's third line: the first three applications, "..." when there are more; null for none. */
export function appPreview(apps: readonly string[]): string | null {
  if (apps.length === 0) return null;
  const shown = apps.slice(0, 3).join(", ");
  return apps.length > 3 ? `${shown}...` : shown;
}

/** A rejection's text for the user: an error object's message, else the panel's own fallback. */
export function failureText(error: unknown, fallback: string): string {
  return error instanceof Error ? error.message : fallback;
}

export interface EditFields {
  name: string;
  icon: string;
  mode: SessionMode;
  durationMinutes: number;
  includeMentalPrep: boolean;
}

export function editFieldsOf(preset: Preset): EditFields {
  const { name, icon, mode, durationMinutes, includeMentalPrep } = preset;
  return { name, icon, mode, durationMinutes, includeMentalPrep };
}

/** The name counts untrimmed here, so typing it back to its stored text is no change. */
export function isEdited(fields: EditFields, preset: Preset): boolean {
  const stored = editFieldsOf(preset);
  return (Object.keys(stored) as (keyof EditFields)[]).some((key) => fields[key] !== stored[key]);
}

export function canSaveEdit(fields: EditFields, preset: Preset, isSaving: boolean): boolean {
  return fields.name.trim() !== "" && isEdited(fields, preset) && !isSaving;
}
