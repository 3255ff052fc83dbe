// The platform's permission report, checked once on mount and on demand, with the
// ways to the system settings. Every component that uses it keeps its own copy.
import { useCallback, useEffect, useState } from "react";
import { backendApi } from "../api/backendApi";
import type { PermissionReport, PermissionType } from "../api/types";
import { summarizePermissions } from "../panels/permission-setup/permissions";

const LOG = "[Permissions]";

// The back end rejects with plain texts, which are never shown; only a thrown
// Error carries a message worth keeping.
function messageOf(error: unknown, fallback: string): string {
  return error instanceof Error ? error.message : fallback;
}

export function usePermissions() {
  const [permissionState, setPermissionState] = useState<PermissionReport | null>(null);
  const [isLoading, setIsLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);

  const checkPermissions = useCallback(async () => {
    setIsLoading(true);
    setError(null);
    try {
      const report = await backendApi.checkPermissions();
      setPermissionState(report);
      console.log(`${LOG} State:`, report);
    } catch (failure) {
      console.error(`${LOG} Check failed:`, failure);
      setError(messageOf(failure, "Failed to check permissions"));
    } finally {
      setIsLoading(false);
    }
  }, []);

  const openSettings = useCallback(async () => {
    try {
      await backendApi.openSystemPermissions();
    } catch (failure) {
      console.error(`${LOG} Failed to open settings:`, failure);
      setError(messageOf(failure, "Failed to open settings"));
    }
  }, []);

  const requestPermission = useCallback(
    async (permissionType: PermissionType) => {
      try {
        await backendApi.requestPermission(permissionType);
        await checkPermissions();
      } catch (failure) {
        console.error(`${LOG} Request failed:`, failure);
        setError(messageOf(failure, "Failed to request permission"));
      }
    },
    [checkPermissions],
  );

  useEffect(() => {
    void checkPermissions();
  }, [checkPermissions]);

  const { isGranted, platform, platformName, platformIcon, needsSetup } = summarizePermissions(
    permissionState,
    isLoading,
  );
  return {
    permissionState,
    isLoading,
    error,
    isGranted,
    platform,
    platformName,
    platformIcon,
    needsSetup,
    checkPermissions,
    openSettings,
    requestPermission,
  };
}
