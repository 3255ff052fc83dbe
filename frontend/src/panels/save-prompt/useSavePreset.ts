// Whether another user preset may be kept, and keeping one. The App holds this
// for the window's life, so canSave and presetCount are those of the last check
// (saving allowed before the first).
import { useCallback, useState } from "react";
import { backendApi } from "../../api/backendApi";
import { canCreatePreset, failureText } from "../preset-picker/presets";
import type { SavePresetConfiguration } from "./savePrompt";

export function useSavePreset() {
  const [isSaving, setIsSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [canSave, setCanSave] = useState(true);
  const [presetCount, setPresetCount] = useState(0);

  const checkCanSave = useCallback(async () => {
    try {
      const count = await backendApi.getUserPresetCount();
      setPresetCount(count);
      setCanSave(canCreatePreset(count));
    } catch (rejection) {
      console.error("[useSavePreset] Failed to check preset count:", rejection);
      // The store refuses a sixth preset anyway, so an unknown count still offers saving.
      setCanSave(true);
    }
  }, []);

  const savePreset = useCallback(
    async (name: string, icon: string, configuration: SavePresetConfiguration, includeMentalPrep: boolean) => {
      setIsSaving(true);
      setError(null);
      // Picked field by field: the App's configuration may carry more than a preset keeps.
      const { mode, durationMinutes, whitelistedApps, whitelistedDomains, useDefaultBlocklist } = configuration;
      try {
        await backendApi.createUserPreset({
          name,
          icon,
          mode,
          durationMinutes,
          whitelistedApps,
          whitelistedDomains,
          useDefaultBlocklist,
          includeMentalPrep,
        });
        console.log("[useSavePreset] Preset saved:", name);
        return true;
      } catch (rejection) {
        console.error("[useSavePreset] Failed to save preset:", rejection);
        setError(failureText(rejection, "Failed to save preset"));
        return false;
      } finally {
        setIsSaving(false);
      }
    },
    [],
  );

  const clearError = useCallback(() => setError(null), []);

  return { isSaving, error, canSave, presetCount, checkCanSave, savePreset, clearError };
}

export type SavePresetState = ReturnType<typeof useSavePreset>;
