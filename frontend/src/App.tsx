// The application's root: the App's flow state, the session it carries, and
// the column with the HUD, the open overlays and the one open panel.
import { useReducer } from "react";
import { Column, LoadingPill } from "./flow/Column";
import { HudHost } from "./flow/HudHost";
import { Overlays } from "./flow/Overlays";
import { PanelHost } from "./flow/PanelHost";
import { hasView } from "./flow/panels";
import { flowReducer, initialFlowState, mountedPanel, sessionViewOf, shownPanel } from "./flow/phase";
import { useAppActions } from "./flow/useAppActions";
import { useStartupChain, useStreakPoll } from "./flow/useStartup";
import { useAlwaysOnTop, useWindowSize, useWindowSizer } from "./flow/useWindow";
import { usePermissions } from "./hooks/usePermissions";
import { SessionProvider } from "./session/SessionContext";
import { useFocusSession } from "./session/useFocusSession";
import { BadgeTestPanel } from "./panels/badge-dev/BadgeTestPanel";
import { useBadgeTestPanel } from "./panels/badge-dev/useBadgeTestPanel";
import { useSavePreset } from "./panels/save-prompt/useSavePreset";

export default function App() {
  // Mount order matters: the permission check, always on top, the badges'
  // initialisation (inside the session), the streak poll, then the chain.
  usePermissions();
  const [state, dispatch] = useReducer(flowReducer, initialFlowState);
  useAlwaysOnTop(state.phase);
  const session = useFocusSession({ flow: sessionViewOf(state), send: dispatch });
  useStreakPoll(dispatch, session.badges.isStreakAtRisk);
  const startup = useStartupChain(dispatch);
  const sizer = useWindowSizer();
  useWindowSize(state, sizer);
  // Lives as long as the window: the prompt shows the count of its last check.
  const savePreset = useSavePreset();
  const actions = useAppActions(state, dispatch, session, startup.rerun, {
    reloadNextSessionItems: startup.reloadNextSessionItems,
    savePreset,
  });
  const badgeTest = useBadgeTestPanel(state, dispatch, sizer);

  // The developer badge panel lies outside the column, in the same place in
  // every phase so that its tab and figures survive the phase changing. The
  // HUD first shows with the day's streak read: it comes with the badges, and a
  // HUD shown before them would show its chip only a moment later.
  return (
    <>
      {state.phase === "loading" || session.badges.isLoading ? (
        <LoadingPill />
      ) : (
        <SessionProvider value={session}>
          <Column hud={<HudHost state={state} actions={actions} covered={badgeTest.isOpen} />}>
            <Overlays state={state} actions={actions} />
            <PanelHost
              open={mountedPanel(state, hasView)}
              waiting={shownPanel(state, hasView) === null}
              actions={actions}
              data={{ pendingWizard: state.pendingWizard, savePreset }}
            />
          </Column>
        </SessionProvider>
      )}
      <BadgeTestPanel {...badgeTest} />
    </>
  );
}
