// A stand-in for the desktop shell's window.tarnwell: records every command and
// subscription and lets a test deliver events to whatever is subscribed.
import { vi, type Mock } from "vitest";

/** Replies by command name, looked up when a command is sent; a test may change them as it goes. */
export type Replies = Record<string, () => Promise<unknown>>;

/**
 * What a session's start and end ask of the back end, answered as for someone
 * with no badges or streaks yet: a fresh id, and nothing unlocked.
 */
export function firstSessionReplies(id: () => string = () => "id-1"): Replies {
  return {
    generate_uuid: () => Promise.resolve(id()),
    get_badges: () => Promise.resolve([]),
    get_streaks: () => Promise.resolve([]),
    get_next_session_items: () => Promise.resolve([]),
    evaluate_badges_for_session: () => Promise.resolve({ unlocked: [], progressUpdates: [], streakUpdates: [] }),
  };
}

export interface FakeBridge {
  invoke: Mock<(cmd: string, args?: unknown) => Promise<unknown>>;
  /** Answers each command from `replies`, and a command without a reply with null. */
  answerFrom(replies: Replies): void;
  /** Event names in the order they were subscribed. */
  subscribed: string[];
  /** Event names in the order their subscriptions were dropped. */
  unsubscribed: string[];
  emit(name: string, payload: unknown): void;
  listenerCount(name: string): number;
  /** Makes the next listen() for `name` fail with `error`. */
  refuse(name: string, error: string): void;
}

export function installFakeBridge(): FakeBridge {
  const handlers = new Map<string, Set<(event: TarnwellEvent) => void>>();
  const refusals = new Map<string, string>();
  const fake: FakeBridge = {
    invoke: vi.fn<(cmd: string, args?: unknown) => Promise<unknown>>().mockResolvedValue(null),
    answerFrom: (replies) => void fake.invoke.mockImplementation((cmd) => (replies[cmd] ?? (() => Promise.resolve(null)))()),
    subscribed: [],
    unsubscribed: [],
    emit(name, payload) {
      for (const handler of [...(handlers.get(name) ?? [])]) handler({ event: name, payload });
    },
    listenerCount: (name) => handlers.get(name)?.size ?? 0,
    refuse: (name, error) => void refusals.set(name, error),
  };
  window.tarnwell = {
    invoke: fake.invoke,
    listen: async (name, handler) => {
      const refusal = refusals.get(name);
      if (refusal !== undefined) {
        refusals.delete(name);
        throw refusal;
      }
      fake.subscribed.push(name);
      const set = handlers.get(name) ?? new Set();
      handlers.set(name, set);
      set.add(handler);
      return () => {
        fake.unsubscribed.push(name);
        set.delete(handler);
      };
    },
    window: { setAlwaysOnTop: vi.fn(), isAlwaysOnTop: vi.fn() },
    openUrl: vi.fn(),
  };
  return fake;
}

export function removeFakeBridge(): void {
  delete window.tarnwell;
}
