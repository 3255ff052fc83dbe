// A resumed session carries on the interrupted one: the thoughts parked in the
// interrupted session are linked to the resumed one (the link a thought gets
// when it is parked), so the resumed session's harvest lists them.
import { backendApi } from "../api/backendApi";
import { refreshParkingLotCache } from "../panels/parking-lot/parkingLotCache";

export async function carryOverParkedThoughts(fromId: string, toId: string): Promise<void> {
  const parked = (await refreshParkingLotCache()).filter((item) => item.sessionId === fromId);
  if (parked.length === 0) return;
  for (const item of parked) {
    // One thought that cannot be linked leaves the others to be linked.
    await backendApi
      .updateParkingLotItem(item.id, { sessionId: toId })
      .catch((error: unknown) => console.error("[Recovery] Failed to link parked thought to resumed session:", error));
  }
  await refreshParkingLotCache();
  console.log("[Recovery] Parked thoughts carried over:", parked.length);
}
