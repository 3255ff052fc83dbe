// The overlay that guides the user to the system settings when the platform has
// not granted what the telemetry monitor needs; it closes itself once granted.
import { useEffect, useRef, useState } from "react";
import { AlertTriangle, Check, Settings, Shield } from "lucide-react";
import { resizeToPanel } from "../../api";
import { Button } from "../../components/ui/Button";
import { CloseButton } from "../../components/ui/CloseButton";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { usePermissions } from "../../hooks/usePermissions";
import { PRODUCT_NAME, setupSections } from "./permissions";

export const RECHECK_INTERVAL_MS = 2000;
const TROUBLESHOOTING_DELAY_MS = 100;

export interface PermissionSetupProps {
  onComplete: () => void;
  onSkip?: () => void;
}

const CARD = "mx-auto w-[400px] rounded-3xl border border-cyan-500/30 bg-background/55 shadow-2xl";

function Spinner({ className }: { className: string }) {
  return <div className={`animate-spin rounded-full border-cyan-400 border-t-transparent ${className}`} />;
}

export function PermissionSetup({ onComplete, onSkip }: PermissionSetupProps) {
  const { isLoading, isGranted, platformName, checkPermissions, openSettings } = usePermissions();
  const [checking, setChecking] = useState(false);
  const [settingsOpened, setSettingsOpened] = useState(false);
  const [showTroubleshooting, setShowTroubleshooting] = useState(false);

  // The App may hand a fresh callback on every render; completing must not repeat for that.
  const onCompleteRef = useRef(onComplete);
  useEffect(() => {
    onCompleteRef.current = onComplete;
  });
  useEffect(() => {
    if (isGranted && !isLoading) onCompleteRef.current();
  }, [isGranted, isLoading]);

  // Opened settings stay opened for the overlay's life, so this runs once.
  useEffect(() => {
    if (!settingsOpened) return;
    // A refused resize leaves the card in the smaller window; the re-check matters more.
    resizeToPanel("permissionSetupExpanded").catch(() => {});
    const timer = setInterval(() => void checkPermissions(), RECHECK_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [settingsOpened, checkPermissions]);

  const troubleshootingTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(troubleshootingTimer.current), []);

  const handleOpenSettings = () => {
    setSettingsOpened(true);
    void openSettings();
  };

  const handleCheckAgain = async () => {
    const grantedAtPress = isGranted;
    setChecking(true);
    setShowTroubleshooting(false);
    await checkPermissions();
    setChecking(false);
    troubleshootingTimer.current = setTimeout(() => {
      if (!grantedAtPress) setShowTroubleshooting(true);
    }, TROUBLESHOOTING_DELAY_MS);
  };

  if (isLoading) {
    return (
      <PanelFrame isOpen>
        <div className={`${CARD} flex flex-col items-center gap-3 py-10`}>
          <Spinner className="size-10 border-2" />
          <p className="text-xs text-zinc-400">Checking permissions...</p>
        </div>
      </PanelFrame>
    );
  }

  const show = setupSections({ isGranted, settingsOpened, showTroubleshooting, canSkip: onSkip !== undefined });
  return (
    <PanelFrame isOpen>
      <div className={CARD}>
        <header className="flex items-center gap-3 border-b border-cyan-500/20 px-4 py-3">
          <div className="flex size-10 shrink-0 items-center justify-center rounded-xl bg-cyan-500/15 text-cyan-400">
            <Shield className="size-5" aria-hidden="true" />
          </div>
          <div className="min-w-0 flex-1">
            <h2 className="text-base font-semibold text-zinc-100">Setup Required</h2>
            <p className="text-xs text-zinc-400">{platformName}</p>
          </div>
          {onSkip && (
            <CloseButton onClick={onSkip} />
          )}
        </header>

        <div className="space-y-2.5 px-4 py-3">
          {show.allSet && (
            <div className="flex items-center gap-2 rounded-xl border border-emerald-500/30 bg-emerald-500/10 p-3 text-sm text-emerald-300">
              <Check className="size-4 shrink-0" aria-hidden="true" />
              <span>All set! You're ready to go.</span>
            </div>
          )}
          {show.warning && (
            <div className="flex gap-3 rounded-xl border border-amber-500/30 bg-amber-500/10 p-3">
              <AlertTriangle className="mt-0.5 size-4 shrink-0 text-amber-400" aria-hidden="true" />
              <div>
                <p className="text-sm font-medium text-amber-300">Accessibility Permission</p>
                <p className="text-xs leading-relaxed text-zinc-400">
                  Required to detect active apps
                  <br />
                  and block distractions.
                </p>
              </div>
            </div>
          )}
          {show.steps && (
            <ol className="space-y-1.5 text-xs text-zinc-300">
              <li className="flex items-center gap-2.5">
                <span className="flex size-5 shrink-0 items-center justify-center rounded-full bg-cyan-500/20 font-semibold text-cyan-300">
                  1
                </span>
                <span>Privacy &amp; Security → Accessibility</span>
              </li>
              <li className="flex items-center gap-2.5">
                <span className="flex size-5 shrink-0 items-center justify-center rounded-full bg-cyan-500/20 font-semibold text-cyan-300">
                  2
                </span>
                <span>
                  Find &amp; enable <span className="font-semibold text-zinc-100">"{PRODUCT_NAME}"</span>
                </span>
              </li>
            </ol>
          )}
          {show.troubleshooting && (
            <>
              <div className="rounded-xl border border-amber-500/30 bg-amber-500/10 p-3 text-xs text-amber-200">
                <p>Permission not detected. If you've enabled it, try:</p>
                <ul className="mt-1.5 list-disc space-y-0.5 pl-4 text-zinc-300">
                  <li>
                    Make sure <span className="font-semibold">"{PRODUCT_NAME}"</span> is toggled ON
                  </li>
                  <li>Try clicking "Check Again" one more time</li>
                </ul>
              </div>
              <Button tone="primary" size="sm" className="w-full" onClick={onComplete}>
                I've enabled it — Proceed Anyway
              </Button>
            </>
          )}
          {show.privacyNote && (
            <p className="text-center text-[11px] text-zinc-500">Data stays on your device. Nothing is sent anywhere.</p>
          )}
        </div>

        <footer className="flex flex-col gap-1.5 px-4 pb-3">
          {show.openSettings && (
            <Button tone="cyan" className="w-full" onClick={handleOpenSettings}>
              <Settings className="size-4" aria-hidden="true" />
              Open System Settings
            </Button>
          )}
          {show.checkAgain && (
            <Button tone="secondary" className="w-full" disabled={checking} onClick={() => void handleCheckAgain()}>
              {checking ? (
                <>
                  <Spinner className="size-3.5 border-2" />
                  Checking...
                </>
              ) : (
                <>
                  <Check className="size-4" aria-hidden="true" />
                  I've Enabled It — Check Again
                </>
              )}
            </Button>
          )}
          {show.continue && (
            <Button tone="primary" className="w-full" onClick={onComplete}>
              <Check className="size-4" aria-hidden="true" />
              Continue
            </Button>
          )}
          {show.skip && (
            <button
              type="button"
              onClick={onSkip}
              className="py-1 text-xs text-zinc-500 transition-colors hover:text-zinc-300"
            >
              Skip for now (limited functionality)
            </button>
          )}
        </footer>
      </div>
    </PanelFrame>
  );
}
