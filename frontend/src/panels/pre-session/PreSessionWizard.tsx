// The pre-session wizard's card: a header with the step count, one step's body
// and the footer's moves, or the configuring look while the scan runs. The
// card mounts its state on opening, so every opening starts at step 1.
import { Button } from "../../components/ui/Button";
import { cn } from "../../lib/cn";
import { AppsStep } from "./AppsStep";
import { BrowserStep } from "./BrowserStep";
import { ConfiguringView } from "./ConfiguringView";
import { GroundingStep } from "./grounding/GroundingStep";
import { useGrounding, type Grounding } from "./grounding/useGrounding";
import { ParkingLotItemsStep } from "./ParkingLotItemsStep";
import { SessionTypeStep } from "./SessionTypeStep";
import { useWizard, type WizardState } from "./useWizard";
import { VictoryStep } from "./VictoryStep";
import { stepText, WIZARD_MODE_LOOKS, type WizardValues } from "./wizard";

export interface PreSessionWizardProps {
  isOpen: boolean;
  onClose: () => void;
  onComplete: (values: WizardValues) => void;
}

export function PreSessionWizard({ isOpen, ...props }: PreSessionWizardProps) {
  if (!isOpen) return null;
  return <WizardCard {...props} />;
}

function WizardCard({ onClose, onComplete }: Omit<PreSessionWizardProps, "isOpen">) {
  const wizard = useWizard(onComplete);
  // Held here rather than in step 5, so going back and returning finds the countdown running.
  const grounding = useGrounding();
  const { step, total, scan } = wizard;
  const text = stepText(step, wizard.sessionType, wizard.selectedItems.length);

  return (
    <div
      role="dialog"
      aria-label="Prepare your mind"
      className="flex max-h-[calc(100vh-104px)] w-[380px] max-w-full flex-col overflow-hidden rounded-3xl border border-emerald-500/40 bg-background/90 shadow-2xl"
    >
      {scan.configuring ? (
        <WizardHeader
          label={`CONFIGURING ${wizard.mode.toUpperCase()}`}
          line="Loading session parameters..."
          labelClass={WIZARD_MODE_LOOKS[wizard.mode].text}
          fill={scan.progress}
          barClass={WIZARD_MODE_LOOKS[wizard.mode].gradient}
        />
      ) : (
        <WizardHeader
          label="PREPARE YOUR MIND"
          line={`Step ${step} of ${total}`}
          labelClass="text-emerald-400"
          fill={(step / total) * 100}
          barClass="bg-emerald-500"
          onClose={onClose}
        />
      )}
      <div className="flex max-h-[480px] min-h-0 flex-1 flex-col gap-3 overflow-y-auto px-5 py-4">
        {scan.configuring ? (
          <ConfiguringView mode={wizard.mode} progress={scan.progress} status={scan.status} />
        ) : (
          <>
            <div>
              <h3 className="text-base font-semibold text-foreground">{text.heading}</h3>
              <p className="text-xs text-muted-foreground">{text.line}</p>
            </div>
            <StepBody wizard={wizard} grounding={grounding} />
          </>
        )}
      </div>
      {!scan.configuring && (
        <footer className="flex shrink-0 items-center gap-2 border-t border-zinc-800/60 px-5 py-3">
          {step >= 2 && (
            <Button tone="ghost" size="sm" onClick={wizard.back}>
              Back
            </Button>
          )}
          <Button tone="primary" size="sm" className="ml-auto px-5 tracking-wider" disabled={!wizard.nextEnabled} onClick={wizard.next}>
            NEXT
          </Button>
        </footer>
      )}
    </div>
  );
}

interface WizardHeaderProps {
  label: string;
  line: string;
  labelClass: string;
  /** Percent of the bar filled. */
  fill: number;
  barClass: string;
  /** Without it the header has no close button. */
  onClose?: () => void;
}

function WizardHeader({ label, line, labelClass, fill, barClass, onClose }: WizardHeaderProps) {
  return (
    <>
      <header className="flex shrink-0 items-start justify-between gap-3 px-5 pt-4 pb-3">
        <div className="min-w-0">
          <h2 className={cn("text-xs font-bold tracking-[0.2em]", labelClass)}>{label}</h2>
          <p className="mt-0.5 text-sm text-zinc-400">{line}</p>
        </div>
        {onClose && (
          <button
            type="button"
            aria-label="Close"
            onClick={onClose}
            className="flex size-8 shrink-0 items-center justify-center rounded-full bg-zinc-800/80 text-lg leading-none text-zinc-400 transition-colors hover:bg-zinc-700 hover:text-zinc-100"
          >
            ×
          </button>
        )}
      </header>
      <div className="h-1 w-full shrink-0 bg-zinc-800/60">
        <div data-testid="wizard-bar" className={cn("h-full transition-all duration-300", barClass)} style={{ width: `${fill}%` }} />
      </div>
    </>
  );
}

function StepBody({ wizard, grounding }: { wizard: WizardState; grounding: Grounding }) {
  const { scan } = wizard;
  switch (wizard.step) {
    case 1:
      return <SessionTypeStep hasItems={wizard.hasItems} sessionType={wizard.sessionType} onSelect={wizard.setSessionType} />;
    case 2:
      return wizard.sessionType === "parking-lot" ? (
        <ParkingLotItemsStep items={wizard.parkingLotItems} selected={wizard.selectedItems} onToggle={wizard.toggleItem} />
      ) : (
        <VictoryStep
          intention={wizard.intention}
          onIntention={wizard.setIntention}
          mode={wizard.mode}
          onMode={wizard.setMode}
          duration={wizard.duration}
          onDuration={wizard.setDuration}
        />
      );
    case 3:
      return (
        <AppsStep
          installedApps={scan.installedApps}
          chosenApps={wizard.chosenApps}
          search={wizard.search}
          listOpen={wizard.listOpen}
          onSearch={wizard.typeSearch}
          onListOpen={wizard.setListOpen}
          onPick={wizard.pickApp}
          onRemove={wizard.removeApp}
        />
      );
    case 4:
      return (
        <BrowserStep
          browsers={scan.browsers}
          browser={scan.browser}
          onBrowser={scan.setBrowser}
          domainEntries={wizard.domainEntries}
          onDomainEntry={wizard.setDomainEntry}
          onAddDomain={wizard.addDomain}
        />
      );
    case 5:
      return <GroundingStep grounding={grounding} onStartNow={wizard.complete} />;
  }
}
