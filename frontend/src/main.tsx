// Entry script: renders the application into #root, or one still state of it
// when the address asks for a preview.
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import App from "./App";
// The parked items start loading with the script, before the App mounts.
import "./panels/parking-lot/parkingLotCache";
import { Preview, isPreviewAddress } from "./flow/Preview";
import "./index.css";
import { stepEndlessAnimations } from "./lib/endlessAnimations";

const hash = window.location.hash;

stepEndlessAnimations();

createRoot(document.getElementById("root")!).render(
  <StrictMode>{isPreviewAddress(hash) ? <Preview hash={hash} /> : <App />}</StrictMode>,
);
