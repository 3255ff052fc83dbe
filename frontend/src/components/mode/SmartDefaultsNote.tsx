// What Quick Start allows and blocks without asking, in one line and, on demand,
// in a box over the whole window.
import { useState } from "react";
import { BodyPortal } from "../ui/BodyPortal";
import { cn } from "../../lib/cn";

export function SmartDefaultsNote({ className }: { className?: string }) {
  const [explaining, setExplaining] = useState(false);
  return (
    <>
      <p className={cn("text-center text-[11px] leading-snug text-muted-foreground", className)}>
        Using smart defaults: productivity apps allowed, social media & games blocked.{" "}
        <button
          type="button"
          onClick={() => setExplaining(true)}
          className="text-zinc-300 underline underline-offset-2 hover:text-foreground"
        >
          Learn more
        </button>
      </p>
      {explaining && (
        <BodyPortal>
          <Explanation onClose={() => setExplaining(false)} />
        </BodyPortal>
      )}
    </>
  );
}

function Explanation({ onClose }: { onClose: () => void }) {
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/70 p-4 backdrop-blur-sm">
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby="smart-defaults-title"
        className="flex max-h-full w-full max-w-[400px] flex-col gap-3 overflow-y-auto rounded-2xl border border-zinc-700 bg-zinc-900 p-5 shadow-2xl"
      >
        <h2 id="smart-defaults-title" className="text-base font-semibold text-foreground">
          Smart Defaults
        </h2>
        <p className="text-sm text-zinc-300">
          Quick Start uses intelligent defaults so you can start working immediately.
        </p>
        <div className="flex flex-col gap-2.5 text-xs leading-relaxed text-zinc-400">
          <p>
            <strong className="text-emerald-400">✅ Allowed:</strong> VS Code, Terminal, Slack, Notion, Chrome, and
            other productivity apps. Work sites such as github.com, docs.google.com and notion.so stay open too.
          </p>
          <p>
            <strong className="text-red-400">❌ Blocked:</strong> Social media (Twitter, Instagram, TikTok), games
            (Steam, Epic Games), entertainment (Netflix, Twitch).
          </p>
          <p>
            <strong className="text-amber-400">⚠️ Unknown:</strong> Apps we don't recognize will ask "Is this for
            work?" The system learns from your choices.
          </p>
        </div>
        <p className="text-xs text-zinc-500">Want full control? Use "Create New" instead.</p>
        <button
          type="button"
          onClick={onClose}
          className="mt-1 h-10 rounded-xl bg-emerald-500 text-sm font-medium text-zinc-950 hover:bg-emerald-400"
        >
          Got it
        </button>
      </div>
    </div>
  );
}
