// Which component each panel name opens, and which surfaces have anything to
// render at all. The window size of each name stays with resizeToPanel in api/.
import { createElement, type ComponentType, type ReactElement } from "react";
import type { CalibrationData, Preset, QuickStartConfig, ReflectionObject } from "../api/types";
import { CalibrationPanel } from "../panels/calibration/CalibrationPanel";
import { EntryPointPanel } from "../panels/entry-point/EntryPointPanel";
import { Harvest } from "../panels/harvest/HarvestPanel";
import { ParkingLot } from "../panels/parking-lot/ParkingLotPanel";
import { PreSessionModal } from "../panels/pre-session/PreSessionModal";
import { PresetPickerPanel } from "../panels/preset-picker/PresetPickerPanel";
import { QuickStartPanel } from "../panels/quick-start/QuickStartPanel";
import { ResetRitualPanel } from "../panels/reset/ResetPanel";
import { SavePresetPromptPanel } from "../panels/save-prompt/SavePresetPrompt";
import type { SavePresetState } from "../panels/save-prompt/useSavePreset";
import type { RitualResult, RitualType } from "../panels/reset/reset";
import { SessionReflection } from "../panels/reflection/ReflectionPanel";
import { SessionSummary } from "../panels/summary/SummaryPanel";
import type { WizardSessionConfig } from "../session/startPaths";
import type { Overlay, PanelName, Surface } from "./phase";
import { presetConfigurationOf } from "./wizardPath";

/** What the App lends the open panel: its handlers, one per callback kind. */
export interface PanelActions {
  open(panel: PanelName): void;
  close(): void;
  completeCalibration(data: CalibrationData): Promise<void>;
  startQuickSession(config: QuickStartConfig): Promise<void>;
  startPresetSession(preset: Preset): Promise<void>;
  /** The wizard's hand-over: kept while the save prompt asks whether to keep it as a preset. */
  completeWizard(config: WizardSessionConfig): Promise<void>;
  saveAndStart(name: string, icon: string, includeMentalPrep: boolean): Promise<void>;
  justStart(): Promise<void>;
  leaveSavePrompt(): void;
  startRitual(type: RitualType): void;
  completeRitual(result: RitualResult): void;
  closeReset(): void;
  completeReflection(reflection: ReflectionObject): void;
  reloadNextSessionItems(): void;
}

/** What the App holds for a panel besides its handlers. */
export interface PanelData {
  pendingWizard: WizardSessionConfig | null;
  savePreset: SavePresetState;
}

type RenderPanel = (actions: PanelActions, data: PanelData) => ReactElement | null;

function panel<P extends object>(
  component: ComponentType<P>,
  props: (actions: PanelActions, data: PanelData) => P,
): RenderPanel {
  return (actions, data) => createElement(component, props(actions, data));
}

export const PANELS: Partial<Record<PanelName, RenderPanel>> = {
  calibration: panel(CalibrationPanel, (a) => ({
    isOpen: true,
    onClose: a.close,
    onComplete: a.completeCalibration,
  })),
  entryPoint: panel(EntryPointPanel, (a) => ({
    onSelectQuickStart: () => a.open("quickStart"),
    onSelectPreset: () => a.open("presetPicker"),
    onSelectCreateNew: () => a.open("preSession"),
    onClose: a.close,
  })),
  quickStart: panel(QuickStartPanel, (a) => ({
    onBack: () => a.open("entryPoint"),
    onSessionStart: a.startQuickSession,
  })),
  presetPicker: panel(PresetPickerPanel, (a) => ({
    onBack: () => a.open("entryPoint"),
    onSelectPreset: a.startPresetSession,
  })),
  preSession: panel(PreSessionModal, (a) => ({
    isOpen: true,
    onClose: a.close,
    onStartSession: a.completeWizard,
  })),
  // Only the wizard opens the prompt, and only with what it handed over.
  savePrompt: (a, data) =>
    data.pendingWizard &&
    createElement(SavePresetPromptPanel, {
      configuration: presetConfigurationOf(data.pendingWizard),
      skippedMentalPrep: false,
      onSaveAndStart: a.saveAndStart,
      onJustStart: a.justStart,
      onBack: a.leaveSavePrompt,
      canSave: data.savePreset.canSave,
      presetCount: data.savePreset.presetCount,
      isSaving: data.savePreset.isSaving,
      saveError: data.savePreset.error,
      onOpen: data.savePreset.clearError,
    }),
  reset: panel(ResetRitualPanel, (a) => ({
    isOpen: true,
    onClose: a.closeReset,
    onSelectRitual: a.startRitual,
    onRitualComplete: a.completeRitual,
  })),
  postSessionSummary: panel(SessionSummary, (a) => ({
    onClose: a.close,
    onContinueToReflection: () => a.open("sessionReflection"),
  })),
  parkingLot: panel(ParkingLot, (a) => ({
    onClose: a.close,
    onItemsChange: a.reloadNextSessionItems,
  })),
  // The harvest opens only after a session, so closing it returns to "idle".
  parkingLotHarvest: panel(Harvest, (a) => ({
    onClose: a.close,
  })),
  sessionReflection: panel(SessionReflection, (a) => ({
    onClose: a.close,
    onComplete: a.completeReflection,
  })),
};

/** The overlays the column can render; the rest are held in the App's state only. */
const RENDERED_OVERLAYS: ReadonlySet<Overlay> = new Set<Overlay>([
  "endSession",
  "delayGate",
  "blockScreen",
  "recovery",
  "bandwidthPrompt",
  "flowCelebration",
  "badgeNotification",
  "badgeShareModal",
]);

/**
 * Whether a surface has a view. One without counts as closed for the window's
 * size, so an open panel or overlay that is not built yet (the summary after a
 * session, say) leaves the window to what is really shown.
 */
export function hasView(surface: Surface): boolean {
  return Object.hasOwn(PANELS, surface) || RENDERED_OVERLAYS.has(surface as Overlay);
}
