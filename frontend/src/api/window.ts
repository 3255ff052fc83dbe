// Sizing and moving the one frameless window. The window always takes the size
// of whatever is open; the table below is the only source of those sizes (all
// inside the window's 100x80 .. 800x900 bounds). Moving happens only through an
// explicit drag that starts on the HUD's empty area.
import { backendApi } from "./backendApi";

export const WINDOW_SIZES = {
  hudOnly: { width: 320, height: 80 },
  calibration: { width: 420, height: 720 },
  preSession: { width: 420, height: 700 },
  entryPoint: { width: 420, height: 700 },
  quickStart: { width: 500, height: 740 },
  presetPicker: { width: 480, height: 700 },
  savePrompt: { width: 480, height: 700 },
  reset: { width: 520, height: 520 },
  parkingLot: { width: 540, height: 640 },
  parkingLotHarvest: { width: 660, height: 720 },
  postSessionSummary: { width: 640, height: 850 },
  sessionReflection: { width: 600, height: 640 },
  flowCelebration: { width: 540, height: 420 },
  bandwidthPrompt: { width: 520, height: 400 },
  endSession: { width: 560, height: 680 },
  recovery: { width: 520, height: 580 },
  intervention: { width: 520, height: 720 },
  badgeNotification: { width: 440, height: 280 },
  badgeShareModal: { width: 460, height: 780 },
  permissionSetup: { width: 440, height: 420 },
  permissionSetupExpanded: { width: 440, height: 620 },
} as const satisfies Record<string, { width: number; height: number }>;

export type WindowSizeKey = keyof typeof WINDOW_SIZES;

/** Resolves once the back end has answered; an unknown key rejects before any request. */
export async function resizeToPanel(key?: WindowSizeKey | null): Promise<void> {
  const name = key ?? "hudOnly";
  if (!Object.hasOwn(WINDOW_SIZES, name)) {
    throw `Unknown window size: ${String(name)}`;
  }
  const { width, height } = WINDOW_SIZES[name];
  await backendApi.resizeWindow(width, height);
}

export function startWindowDrag(): Promise<null> {
  return backendApi.startDragging();
}

// Presses on controls belong to the control; everything else in the drag region
// moves the window.
const CONTROL_SELECTOR = "button, input, [data-clickable]";

export function handleDragRegionMouseDown(event: {
  target: EventTarget | null;
  preventDefault(): void;
}): void {
  const target = event.target;
  if (target instanceof Element && target.closest(CONTROL_SELECTOR)) return;
  event.preventDefault();
  // A refused drag leaves the window where it is; there is nothing to retry.
  startWindowDrag().catch(() => {});
}
