// What a bandwidth prompt says, by its kind and the session's mode, and how
// long it stays before it closes itself.
import type { SessionMode } from "../../api/types";
import type { PromptType } from "../../session/interventionState";

export type InterventionOverlayType = PromptType;

export interface PromptText {
  title: string;
  message: string;
  action: string;
}

export const PROMPT_AUTO_DISMISS_MS = 10_000;

const SLIPPING_MESSAGE = "Don't let yourself be distracted. Let's keep focus!";

export const PROMPT_TEXTS: Readonly<Record<InterventionOverlayType, Readonly<Record<SessionMode, PromptText>>>> = {
  friction: {
    Zen: {
      title: "Friction Detected",
      message: "Take a moment to breathe. Reset your focus. You are in control of your emotions.",
      action: "Take a Break",
    },
    Flow: {
      title: "Friction Detected",
      message: "Pause and reset your focus. Multiple context switches can pull you out of flow state.",
      action: "Reset Focus",
    },
    Legend: {
      title: "FRICTION DETECTED",
      message: "Stop now and reset. Multiple distractions detected. You're losing cognitive bandwidth.",
      action: "RESET NOW",
    },
  },
  "focus-slipping": {
    Zen: { title: "Focus Slipping", message: SLIPPING_MESSAGE, action: "Pause & Reflect" },
    Flow: { title: "Focus Slipping", message: SLIPPING_MESSAGE, action: "Assess & Reset" },
    Legend: { title: "FOCUS SLIPPING", message: SLIPPING_MESSAGE, action: "STOP SESSION" },
  },
};

/** Anything but a known kind reads as friction. */
export function promptTypeOf(type: string): InterventionOverlayType {
  return type === "focus-slipping" ? "focus-slipping" : "friction";
}

export function promptText(type: string, mode: SessionMode): PromptText {
  return PROMPT_TEXTS[promptTypeOf(type)][mode];
}

/**
 * Every prompt's action is a reset but the Legend focus-slipping one, which
 * offers to end the session instead.
 */
export function actionEndsSession(type: string, mode: SessionMode): boolean {
  return promptTypeOf(type) === "focus-slipping" && mode === "Legend";
}
