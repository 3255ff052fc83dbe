// What the delay gate and the block screen show while open, and their closed
// values. Opened by the telemetry handlers of a running session; nothing of
// either is stored.
export interface DelayGateState {
  isOpen: boolean;
  triggerName: string;
  /** The application, or the browser of a tab; the return action minimises it. */
  triggerApp?: string;
  category: string;
  delaySeconds: number;
  offenseNumber: number;
  message: string;
}

export interface BlockScreenState {
  isOpen: boolean;
  triggerName: string;
  /** Set for application switches only. */
  triggerApp?: string;
  /** Set for tab switches only. */
  triggerBrowser?: string;
  category: string;
  offenseNumber: number;
  message: string;
  triggeredExtension: boolean;
  extensionMinutes: number;
}

export const CLOSED_DELAY_GATE: DelayGateState = {
  isOpen: false,
  triggerName: "",
  category: "",
  delaySeconds: 10,
  offenseNumber: 1,
  message: "",
};

export const CLOSED_BLOCK_SCREEN: BlockScreenState = {
  isOpen: false,
  triggerName: "",
  category: "",
  offenseNumber: 1,
  message: "",
  triggeredExtension: false,
  extensionMinutes: 0,
};

/** The bandwidth prompt's two kinds. */
export type PromptType = "friction" | "focus-slipping";
