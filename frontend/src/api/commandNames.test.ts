// The command layer against the names the back end lists in its shared file (the back
// end's table is checked against the same file): a command or event renamed on one side
// only fails here or there.
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { commands, events } from "../../../backend/src/app/command_names.json";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../test/fakeBridge";
import { backendApi } from "./backendApi";
import {
  registerTelemetryListeners,
  removeTelemetryListeners,
  type TelemetryHandlers,
} from "./telemetryListeners";

let bridge: FakeBridge;
beforeEach(() => {
  bridge = installFakeBridge();
  vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(async () => {
  await removeTelemetryListeners();
  removeFakeBridge();
  vi.restoreAllMocks();
});

it("every backendApi method invokes a command the back end lists", async () => {
  const methods = Object.values(backendApi) as (() => Promise<unknown>)[];
  for (const method of methods) await method();
  const invoked = bridge.invoke.mock.calls.map(([command]) => command);
  expect(invoked).toHaveLength(methods.length);
  expect(invoked.filter((command) => !commands.includes(command))).toEqual([]);
});

it("the telemetry listeners subscribe to exactly the events the back end lists", async () => {
  const everyHandler = new Proxy({}, { get: () => () => {} }) as TelemetryHandlers;
  await registerTelemetryListeners(everyHandler);
  expect([...bridge.subscribed].sort()).toEqual([...events].sort());
});
