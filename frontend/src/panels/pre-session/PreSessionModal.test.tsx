// The wizard walked by clicks as the App opens it: a deep pass through the scan
// and both whitelist steps, a parking-lot pass that skips them, and the one
// session configuration each hands over.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { ParkingLotItem } from "../../api/types";
import { refreshParkingLotCache } from "../parking-lot/parkingLotCache";
import { storedItem } from "../parking-lot/testStore";
import { CONFIG_KEYS, installWizardBridge, wizardTestsOnFakeTimers, type WizardBackEnd } from "./fixtures";
import { PreSessionModal } from "./PreSessionModal";
import { PreSessionWizard } from "./PreSessionWizard";

wizardTestsOnFakeTimers();

/** Opens the wrapper on a parking lot whose cache was loaded beforehand. */
async function open(backEnd: WizardBackEnd = {}, { holdReload = false } = {}) {
  const bridge = installWizardBridge(backEnd);
  await refreshParkingLotCache();
  bridge.fake.invoke.mockClear();
  if (holdReload) bridge.hold("get_active_parking_lot_items");
  const onStartSession = vi.fn();
  const onClose = vi.fn();
  render(<PreSessionModal isOpen onClose={onClose} onStartSession={onStartSession} />);
  return { bridge, onStartSession, onClose };
}

const press = (name: string) => fireEvent.click(screen.getByRole("button", { name }));
const pass = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const next = () => screen.getByRole("button", { name: "NEXT" }) as HTMLButtonElement;
const heading = () => screen.getByRole("heading", { level: 3 }).textContent;
const stepLine = () => screen.getByText(/^Step \d of \d$/).textContent;
const type = (label: string, text: string) => fireEvent.change(screen.getByLabelText(label), { target: { value: text } });

function ground() {
  press("Begin Preparation");
  press("Start Now");
  press("Start Now");
}

async function toAppsStep(intention = "  Ship the parser  ") {
  press("NEXT");
  type("Primary Intention", intention);
  press("NEXT");
  await pass(750);
}

describe("a deep pass", () => {
  it("defines, scans, whitelists and hands over one configuration", async () => {
    const { bridge, onStartSession, onClose } = await open();
    expect(stepLine()).toBe("Step 1 of 5");
    expect(screen.queryByText("Parking Lot Session")).toBeNull();
    press("NEXT");

    expect(heading()).toBe("Define Your Victory");
    expect(next().disabled).toBe(true);
    type("Primary Intention", "   ");
    expect(next().disabled).toBe(true);
    type("Primary Intention", "  Ship the parser  ");
    press("Flow");
    fireEvent.change(screen.getByRole("slider", { name: "Duration" }), { target: { value: "45" } });
    expect(screen.getByText("Duration: 45 min")).toBeTruthy();
    press("NEXT");

    // Configuring: no way out or on until the scan has run.
    expect(screen.getByText("CONFIGURING FLOW")).toBeTruthy();
    expect(screen.getByText("Loading session parameters...")).toBeTruthy();
    expect(screen.queryByRole("button")).toBeNull();
    await pass(750);
    expect(bridge.commands()).toEqual(["get_active_parking_lot_items", "get_system_apps", "get_system_browsers"]);

    expect([heading(), stepLine()]).toEqual(["Whitelist: Applications", "Step 3 of 5"]);
    expect(screen.getByText("5 apps found on your system")).toBeTruthy();
    type("Search installed apps", "s");
    const list = within(screen.getByRole("list", { name: "Installed apps" }));
    expect(list.getAllByRole("button").map((row) => row.textContent)).toEqual([
      "⌘Visual Studio Codeeditor",
      "💬Slackcommunication",
      "◆Inkscapedesign",
    ]);
    fireEvent.click(list.getByText("Slack"));
    expect((screen.getByLabelText("Search installed apps") as HTMLInputElement).value).toBe("");
    fireEvent.click(screen.getByText("GNOME Terminal"));
    fireEvent.click(screen.getByText("Inkscape"));
    press("Remove Inkscape");
    const chips = within(screen.getByRole("list", { name: "Chosen apps" }));
    expect(chips.getAllByRole("listitem").map((chip) => chip.textContent)).toEqual(["💬Slack×", "▶GNOME Terminal×"]);
    press("Close list");
    expect(screen.queryByRole("list", { name: "Installed apps" })).toBeNull();
    press("NEXT");

    expect(heading()).toBe("Whitelist: Browser & Domains");
    expect(screen.getByRole("button", { name: "🌐 Google Chrome", pressed: true })).toBeTruthy();
    type("Domain 2", "github.com");
    expect(screen.getByText("✓ matches /...")).toBeTruthy();
    expect(within(screen.getByRole("note", { name: "Domain example" })).getByText("✗ https://othersite.com/github.com")).toBeTruthy();
    press("None");
    expect(screen.queryByLabelText("Domain 2")).toBeNull();
    press("NEXT");

    expect(heading()).toBe("Get Grounded");
    expect(next().disabled).toBe(true);
    press("Begin Preparation");
    press("Start Now");
    fireEvent.click(screen.getByRole("button", { name: "Start Now" }));
    fireEvent.click(screen.getByRole("button", { name: "Start Now" }));

    expect(onStartSession).toHaveBeenCalledOnce();
    const config = onStartSession.mock.calls[0][0];
    expect(Object.keys(config)).toEqual(CONFIG_KEYS);
    expect(config).toEqual({
      mode: "Flow",
      durationMinutes: 45,
      intention: "  Ship the parser  ",
      sessionType: "deep",
      whitelistedApps: ["Slack", "GNOME Terminal"],
      whitelistedTabs: ["github.com"],
    });
    expect(onClose).not.toHaveBeenCalled();
  });

  it("back from the apps runs the scan again on NEXT, keeping the browser chosen", async () => {
    const { bridge } = await open();
    await toAppsStep();
    press("NEXT");
    press("🌐 Microsoft Edge");
    press("Back");
    press("Back");
    expect(heading()).toBe("Define Your Victory");
    press("NEXT");
    expect(screen.getByText("CONFIGURING ZEN")).toBeTruthy();
    await pass(750);
    press("NEXT");
    expect(screen.getByRole("button", { name: "🌐 Microsoft Edge", pressed: true })).toBeTruthy();
    expect(bridge.commands().filter((cmd) => cmd === "get_system_apps")).toHaveLength(2);
  });

  it("without a browser found, step 4 waits for browsers with the domain inputs below", async () => {
    await open({ browsers: [] });
    await toAppsStep();
    press("NEXT");
    expect(screen.getByText("Loading browsers...")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "None" })).toBeNull();
    expect(screen.getAllByRole("textbox").map((input) => input.getAttribute("placeholder"))).toEqual([
      "claude.ai",
      "docs.google.com",
      "github.com",
    ]);
    for (let i = 0; i < 2; i++) press("Add another domain");
    expect(screen.getAllByRole("textbox")).toHaveLength(5);
    expect(screen.queryByRole("button", { name: "Add another domain" })).toBeNull();
  });
});

describe("a parking-lot pass", () => {
  const parked: ParkingLotItem[] = [
    storedItem("p1", "Reply to Ana", { action: "next-session" }),
    storedItem("p2", "Fix flaky test"),
  ];

  it("goes 1, 2, 5 and back to 2 without a scan, handing over the chosen items", async () => {
    // The wrapper's reload never answers here: the wizard works from the cache without it.
    const { bridge, onStartSession } = await open({ parkedItems: parked }, { holdReload: true });
    expect(stepLine()).toBe("Step 1 of 6");
    fireEvent.click(screen.getByText("Parking Lot Session"));
    press("NEXT");

    expect(heading()).toBe("Select Parking Lot Items");
    expect(screen.getByText("Choose 1-3 items to work on (1/3 selected)")).toBeTruthy();
    press("Reply to Ana");
    expect(next().disabled).toBe(true);
    press("Fix flaky test");
    press("Reply to Ana");
    expect(screen.getByText("Choose 1-3 items to work on (2/3 selected)")).toBeTruthy();
    press("NEXT");

    expect([heading(), stepLine()]).toEqual(["Get Grounded", "Step 5 of 6"]);
    press("Back");
    expect([heading(), stepLine()]).toEqual(["Select Parking Lot Items", "Step 2 of 6"]);
    press("NEXT");
    ground();

    expect(onStartSession).toHaveBeenCalledOnce();
    const config = onStartSession.mock.calls[0][0];
    expect(Object.keys(config)).toEqual([...CONFIG_KEYS, "selectedParkingLotItems"]);
    expect(config).toEqual({
      mode: "Zen",
      durationMinutes: 25,
      intention: "",
      sessionType: "parking-lot",
      whitelistedApps: [],
      whitelistedTabs: [],
      selectedParkingLotItems: ["Fix flaky test", "Reply to Ana"],
    });
    expect(bridge.commands()).toEqual(["get_active_parking_lot_items"]);
  });
});

it.each([
  ["the wrapper", () => <PreSessionModal isOpen={false} onClose={() => {}} onStartSession={() => {}} />],
  ["the wizard", () => <PreSessionWizard isOpen={false} onClose={() => {}} onComplete={() => {}} />],
])("%s renders nothing while closed", async (_, closed) => {
  installWizardBridge();
  const { container } = render(closed());
  expect(container.innerHTML).toBe("");
});

it("× closes the wizard", async () => {
  const { onClose, onStartSession } = await open();
  press("Close");
  expect(onClose).toHaveBeenCalledOnce();
  expect(onStartSession).not.toHaveBeenCalled();
});
