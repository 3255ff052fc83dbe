// The save prompt's rules without the DOM: what it offers to keep, how long a
// name may grow and how the configuration's lists read.
import type { SessionMode } from "../../api/types";

/** What the prompt offers to keep: the wizard's choices, its allowed tabs as domains. */
export interface SavePresetConfiguration {
  mode: SessionMode;
  durationMinutes: number;
  whitelistedApps: string[];
  whitelistedDomains: string[];
  useDefaultBlocklist: boolean;
}

/**
 * Counted in UTF-16 code units, as an input's maxLength counts them, so the
 * field's own cap and clampPresetName agree; an emoji outside the basic plane
 * takes two.
 */
export const MAX_PRESET_NAME_LENGTH = 50;

/** The field's text cut to the limit, whether typed or pasted, never inside a surrogate pair. */
export function clampPresetName(text: string): string {
  if (text.length <= MAX_PRESET_NAME_LENGTH) return text;
  const cut = text.slice(0, MAX_PRESET_NAME_LENGTH);
  const last = cut.charCodeAt(cut.length - 1);
  const endsInHighSurrogate = last >= 0xd800 && last <= 0xdbff;
  return endsInHighSurrogate ? cut.slice(0, -1) : cut;
}

/** A list as the summary reads it: at most three names, then how many others. */
export function listText(items: readonly string[]): string {
  if (items.length === 0) return "None selected";
  const shown = items.slice(0, 3).join(", ");
  return items.length > 3 ? `${shown}, and ${items.length - 3} more` : shown;
}
