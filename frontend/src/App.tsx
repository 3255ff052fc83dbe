// The application's root. The panels arrive with later work; for now the window
// shows the bare HUD frame so the shell has something to host.
import { Waves } from "lucide-react";
import { cn } from "./lib/cn";

export default function App() {
  return (
    <div
      data-testid="app-root"
      className={cn(
        "flex h-[80px] w-[320px] items-center gap-3 rounded-2xl px-4",
        "bg-tarn-ink/90 text-sm text-white select-none",
      )}
    >
      <Waves className="size-5 text-tarn-teal" aria-hidden="true" />
      <span className="font-semibold tracking-wide">Tarnwell</span>
    </div>
  );
}
