import { vi } from "vitest";
import type { HudProps } from "../panels/hud/Hud";

// The HUD's inputs for a test: an idle Flow pill at 72 with every action a spy.
export function hudProps(overrides: Partial<HudProps> = {}): HudProps {
  return {
    bandwidth: 72,
    mode: "idle",
    sessionMode: "Flow",
    onStartSession: vi.fn(),
    onPauseSession: vi.fn(),
    onResumeSession: vi.fn(),
    onStopSession: vi.fn(),
    onOpenParkingLot: vi.fn(),
    onCalibrate: vi.fn(),
    onReset: vi.fn(),
    ...overrides,
  };
}
