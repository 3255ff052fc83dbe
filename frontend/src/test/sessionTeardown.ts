// What a test that rendered the App or ran a session must undo before the next
// one: the rendered tree, the telemetry subscriptions (they belong to the
// module, not to a component, so unmounting leaves them), the fake bridge, a
// pinned platform, fake timers and spies.
import { cleanup } from "@testing-library/react";
import { vi } from "vitest";
import { removeTelemetryListeners } from "../api/telemetryListeners";
import { setPlatformReader } from "../session/platform";
import { removeFakeBridge } from "./fakeBridge";

export async function tearDownSessionTest(): Promise<void> {
  cleanup();
  await removeTelemetryListeners();
  removeFakeBridge();
  setPlatformReader(null);
  vi.useRealTimers();
  vi.restoreAllMocks();
}
