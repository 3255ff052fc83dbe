// The picker's presets: loaded when the picker mounts and again after every
// change it makes, with the commands that change them.
import { useCallback, useEffect, useState } from "react";
import { backendApi } from "../../api/backendApi";
import type { CreatePresetInput, Preset, UpdatePresetInput } from "../../api/types";
import { canCreatePreset, failureText } from "./presets";

async function logged<T>(failure: string, run: () => Promise<T>): Promise<T> {
  try {
    return await run();
  } catch (error) {
    console.error(failure, error);
    throw error;
  }
}

export function usePresets() {
  const [lastSession, setLastSession] = useState<Preset | null>(null);
  const [userPresets, setUserPresets] = useState<Preset[]>([]);
  const [defaultPresets, setDefaultPresets] = useState<Preset[]>([]);
  const [isLoading, setIsLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);

  const refreshPresets = useCallback(async () => {
    setIsLoading(true);
    setError(null);
    try {
      const all = await backendApi.getAllPresets();
      setLastSession(all.lastSession);
      setUserPresets(all.userPresets);
      setDefaultPresets(all.defaultPresets);
      console.log(
        "[usePresets] Loaded presets:",
        all.lastSession?.name ?? "None",
        all.userPresets.length,
        all.defaultPresets.length,
      );
    } catch (rejection) {
      console.error("[usePresets] Failed to load presets:", rejection);
      setError(failureText(rejection, "Failed to load presets"));
    } finally {
      setIsLoading(false);
    }
  }, []);

  useEffect(() => {
    void refreshPresets();
  }, [refreshPresets]);

  const createPreset = useCallback(
    (input: CreatePresetInput) =>
      logged("[usePresets] Failed to create preset:", async () => {
        const preset = await backendApi.createUserPreset(input);
        await refreshPresets();
        console.log("[usePresets] Created preset:", preset.name);
        return preset;
      }),
    [refreshPresets],
  );

  const updatePreset = useCallback(
    (input: UpdatePresetInput) =>
      logged("[usePresets] Failed to update preset:", async () => {
        const preset = await backendApi.updateUserPreset(input);
        await refreshPresets();
        console.log("[usePresets] Updated preset:", preset.name);
        return preset;
      }),
    [refreshPresets],
  );

  const deletePreset = useCallback(
    (id: string) =>
      logged("[usePresets] Failed to delete preset:", async () => {
        await backendApi.deleteUserPreset(id);
        await refreshPresets();
        console.log("[usePresets] Deleted preset:", id);
      }),
    [refreshPresets],
  );

  // Marks the preset used; the lists are not reloaded, since the picker closes.
  const usePreset = useCallback(
    (id: string) =>
      logged("[usePresets] Failed to use preset:", async () => {
        const preset = await backendApi.usePreset(id);
        console.log("[usePresets] Using preset:", preset.name);
        return preset;
      }),
    [],
  );

  return {
    lastSession,
    userPresets,
    defaultPresets,
    isLoading,
    error,
    hasLastSession: lastSession !== null,
    hasUserPresets: userPresets.length > 0,
    userPresetCount: userPresets.length,
    canCreatePreset: canCreatePreset(userPresets.length),
    refreshPresets,
    createPreset,
    updatePreset,
    deletePreset,
    usePreset,
  };
}

export type Presets = ReturnType<typeof usePresets>;
