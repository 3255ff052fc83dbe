// The game tape of a session just ended: its timeline, mode, victory, flow and
// streak, what pulled at it and what the bandwidth lost and won. Reads only the
// ended record and the counters; leads on to the reflection or closes.
import type { ReactNode } from "react";
import type { SessionRecord } from "../../api/types";
import { Button } from "../../components/ui/Button";
import { PanelFrame } from "../../components/ui/PanelFrame";
import { ScrollCard } from "../../components/ui/ScrollCard";
import { cn } from "../../lib/cn";
import { useSession } from "../../session/SessionContext";
import type { LiveTelemetryStats } from "../../session/telemetryStats";
import {
  SUMMARY_MODE_COLORS,
  TIMELINE_LEGEND,
  TIMELINE_STATE_COLORS,
  bandwidthImpact,
  durationBase,
  timelineSegments,
  type Chip,
} from "./summary";

export interface PostSessionSummaryModalProps {
  isOpen: boolean;
  session: SessionRecord | null;
  telemetryStats: LiveTelemetryStats | null;
  onClose: () => void;
  onContinueToReflection: () => void;
}

export interface PostSessionSummaryPanelProps {
  isOpen: boolean;
  session: SessionRecord | null;
  telemetryStats: LiveTelemetryStats | null;
  onContinueToReflection: () => void;
  onDone: () => void;
}

export function PostSessionSummaryModal({ isOpen, session, telemetryStats, onClose, onContinueToReflection }: PostSessionSummaryModalProps) {
  return (
    <PanelFrame isOpen={isOpen && session !== null}>
      <PostSessionSummaryPanel
        isOpen
        session={session}
        telemetryStats={telemetryStats}
        onDone={onClose}
        onContinueToReflection={onContinueToReflection}
      />
    </PanelFrame>
  );
}

/** The summary as the App opens it, with the running session's ended record and counters. */
export function SessionSummary({ onClose, onContinueToReflection }: Pick<PostSessionSummaryModalProps, "onClose" | "onContinueToReflection">) {
  const session = useSession((s) => s.manager.currentSession);
  const telemetryStats = useSession((s) => s.stats.stats);
  return (
    <PostSessionSummaryModal
      isOpen
      session={session}
      telemetryStats={telemetryStats}
      onClose={onClose}
      onContinueToReflection={onContinueToReflection}
    />
  );
}

export function PostSessionSummaryPanel({ isOpen, session, telemetryStats, onContinueToReflection, onDone }: PostSessionSummaryPanelProps) {
  if (!isOpen || !session) return null;
  const accent = SUMMARY_MODE_COLORS[session.mode];
  return (
    <ScrollCard
      titleId="summary-title"
      title="The Game Tape"
      titleClass="font-semibold text-foreground"
      subtitle="Session performance review"
      className="w-[600px] border-zinc-700/50"
      onClose={onDone}
      actions={
        <>
          <Button tone="ghost" onClick={onDone}>
            Skip
          </Button>
          <Button tone="cyan" onClick={onContinueToReflection}>
            Reflect
          </Button>
        </>
      }
    >
      <Timeline session={session} />

      <div
        className={cn(
          "flex w-fit items-center gap-2 rounded-full border bg-zinc-900/60 px-3 py-1 text-sm font-medium",
          accent.border,
          accent.text,
        )}
      >
        <span className={cn("size-2 rounded-full", accent.fill)} aria-hidden="true" />
        {session.mode} Mode
      </div>

      <div className="grid grid-cols-2 gap-2">
        <Figure
          label="Victory"
          title="Your achievement level based on session completion percentage and distraction resistance"
          valueClass={accent.text}
        >
          {session.victoryLevel}
        </Figure>
        <Figure label="Flow Efficiency" title="Percentage of time you were in a focused flow state (bandwidth > 70 sustained)">
          {session.flowEfficiency ?? 0}%
        </Figure>
      </div>
      <div className="grid grid-cols-3 gap-2">
        <Figure label="Streak" title="Longest continuous period of focused work without distractions">
          {session.longestStreakMinutes}m
        </Figure>
        <Figure label="Distractions" title="Times you switched to distracting apps or websites during the session">
          {session.distractionAttempts}
        </Figure>
        <Figure label="Interventions" title="Number of intervention screens shown (Delay Gate or Block Screen)">
          {session.interventionsUsed}
        </Figure>
      </div>

      <BandwidthCard stats={telemetryStats} />
    </ScrollCard>
  );
}

function Card({ children, className }: { children: ReactNode; className?: string }) {
  return <section className={cn("rounded-2xl border border-zinc-800/80 bg-zinc-900/50 px-4 py-3", className)}>{children}</section>;
}

function Timeline({ session }: { session: SessionRecord }) {
  return (
    <Card>
      <div className="mb-2 flex items-center justify-between gap-3">
        <h3 className="text-sm font-medium text-foreground">Timeline</h3>
        <ul className="flex gap-3 text-xs text-muted-foreground">
          {TIMELINE_LEGEND.map(({ state, label }) => (
            <li key={state} className="flex items-center gap-1.5">
              <span className={cn("size-2 rounded-full", TIMELINE_STATE_COLORS[state])} aria-hidden="true" />
              {label}
            </li>
          ))}
        </ul>
      </div>
      <div data-testid="timeline-bar" className="flex h-4 w-full overflow-hidden rounded-full bg-zinc-800/80">
        {timelineSegments(session).map((segment, index) => (
          <div
            key={index}
            title={segment.title}
            className={cn("h-full", TIMELINE_STATE_COLORS[segment.state])}
            style={{ width: `${segment.widthPercent}%` }}
          />
        ))}
      </div>
      <div className="mt-1 flex justify-between text-xs text-muted-foreground tabular-nums">
        <span>0m</span>
        <span>{durationBase(session)}m</span>
      </div>
    </Card>
  );
}

function Figure({ label, title, valueClass, children }: { label: string; title: string; valueClass?: string; children: ReactNode }) {
  return (
    <Card className="py-2">
      <div title={title}>
        <p className="text-xs text-muted-foreground">{label}</p>
        <p className={cn("text-xl font-semibold text-foreground tabular-nums", valueClass)}>{children}</p>
      </div>
    </Card>
  );
}

function ChipView({ chip, className }: { chip: Chip; className: string }) {
  return (
    <span data-testid="chip" className={cn("rounded-full px-2 py-0.5 text-xs whitespace-nowrap", className)}>
      {chip.count} {chip.label}
    </span>
  );
}

function BandwidthCard({ stats }: { stats: LiveTelemetryStats | null }) {
  const impact = bandwidthImpact(stats);
  return (
    <Card>
      <h3 className="mb-2 text-sm font-medium text-foreground">Bandwidth Impact</h3>
      <div className="grid grid-cols-[1fr_auto_1fr] items-start gap-3">
        <div data-testid="penalties" className="flex flex-col items-start gap-1">
          <p className="text-xs text-muted-foreground">Penalties</p>
          <p className="text-lg font-semibold text-red-400 tabular-nums">{impact.penalties}</p>
          {impact.offenseChip && <ChipView chip={impact.offenseChip} className="bg-red-500/15 text-red-300" />}
        </div>
        <div className="flex flex-col items-center gap-1">
          <p className="text-xs text-muted-foreground">Net</p>
          <p
            data-testid="net"
            className={cn(
              "flex h-14 min-w-14 items-center justify-center rounded-full border-2 px-2 text-base font-bold tabular-nums",
              impact.netNegative ? "border-red-500/60 text-red-400" : "border-emerald-500/60 text-emerald-400",
            )}
          >
            {impact.net}
          </p>
        </div>
        <div data-testid="bonuses" className="flex flex-col items-end gap-1">
          <p className="text-xs text-muted-foreground">Bonuses</p>
          <p className="text-lg font-semibold text-emerald-400 tabular-nums">{impact.bonuses}</p>
          <div className="flex flex-wrap justify-end gap-1">
            {impact.bonusChips.map((chip) => (
              <ChipView key={chip.key} chip={chip} className="bg-emerald-500/15 text-emerald-300" />
            ))}
          </div>
        </div>
      </div>

      {impact.interventionResponse && (
        <div data-testid="intervention-response" className="mt-3 border-t border-zinc-800/80 pt-2">
          <p className="mb-1 text-xs text-muted-foreground">Intervention Response</p>
          <div className="flex gap-4 text-sm">
            <span className="text-emerald-400">
              Returned <span className="font-semibold tabular-nums">{impact.interventionResponse.returned}</span>
            </span>
            <span className="text-amber-400">
              Proceeded <span className="font-semibold tabular-nums">{impact.interventionResponse.proceeded}</span>
            </span>
          </div>
        </div>
      )}

      {impact.categoryChips.length > 0 && (
        <div data-testid="offenses-by-category" className="mt-3 border-t border-zinc-800/80 pt-2">
          <p className="mb-1 text-xs text-muted-foreground">Offenses by Category</p>
          <div className="flex flex-wrap gap-1">
            {impact.categoryChips.map((chip) => (
              <span key={chip.key} data-testid="category-chip" className="rounded-full bg-zinc-800 px-2 py-0.5 text-xs text-zinc-300">
                {chip.label} {chip.count}
              </span>
            ))}
          </div>
        </div>
      )}
    </Card>
  );
}
