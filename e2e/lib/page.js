// Finding things in the program's page the way a user sees them: by their text,
// waiting until they are there.
import { By, Key, WebElement, error, until } from "selenium-webdriver";

const { StaleElementReferenceError } = error;

const literal = (text) => (text.includes("'") ? `concat('${text.split("'").join(`', "'", '`)}')` : `'${text}'`);

export const byText = (text, tag = "*") => By.xpath(`//${tag}[normalize-space(.)=${literal(text)}]`);
export const byTitle = (title) => By.css(`[title="${title.replace(/"/g, '\\"')}"]`);

export async function find(driver, locator, timeoutMs = 10000) {
  const element = await driver.wait(until.elementLocated(locator), timeoutMs, `${locator} to be in the page`);
  await driver.wait(until.elementIsVisible(element), timeoutMs, `${locator} to be shown`);
  return element;
}

// What keeps the element from taking a user's click where it is drawn now, or
// "" when nothing does: a finite animation (a panel's entrance, a menu's) or a
// transition of its place or size running on it or around it (a colour's fading
// moves nothing and is not waited for), a move within a tenth of a second (and
// two frames at least: a window shrinking back waits three frames for the page
// to be on screen, and the element moves with it), or something else on top at
// its centre. It is first scrolled into its scrolling box's view,
// as a user scrolls to it: a control at a scrolled card's edge is otherwise
// clipped, and a click aimed at it lands on whatever covers it.
const UNREST = `
  const [element, done] = arguments;
  const frame = () => new Promise((resolve) => { requestAnimationFrame(() => resolve()); setTimeout(resolve, 100); });
  const shifts = (a) => !a.transitionProperty || /transform|translate|scale|rotate|top|left|right|bottom|width|height|margin|padding|inset/.test(a.transitionProperty);
  const moving = () => document.getAnimations().find((a) => {
    const target = a.effect?.target;
    return target?.contains(element) && shifts(a) && a.playState !== "finished" && a.effect.getComputedTiming().endTime !== Infinity;
  });
  const where = () => { const r = element.getBoundingClientRect(); return [r.x, r.y, r.width, r.height, innerWidth, innerHeight].join(); };
  const animating = (a) => "animating: " + (a.animationName ?? a.transitionProperty ?? "script") + " " + a.playState;
  (async () => {
    if (!element.isConnected) return "replaced";
    if (moving()) return animating(moving());
    element.scrollIntoView({ block: "nearest", inline: "nearest" });
    const before = where();
    const since = performance.now();
    await frame();
    await frame();
    while (performance.now() - since < 100) await frame();
    if (!element.isConnected) return "replaced";
    if (moving()) return animating(moving());
    if (where() !== before) return "moved from " + before + " to " + where();
    const r = element.getBoundingClientRect();
    const top = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
    return top && element.contains(top) ? "" : "covered by " + (top?.outerHTML.slice(0, 120) ?? "nothing at " + where());
  })().then(done, (e) => done(String(e)));`;

// An element by its locator (found afresh while it is replaced) or the element
// itself, once it is shown, enabled and at rest as above: what a user waits for
// before a click or typing. On a timeout the message says what it last waited on.
export async function ready(driver, target, timeoutMs = 10000) {
  const given = target instanceof WebElement;
  let element = given ? target : await find(driver, target, timeoutMs);
  let waitingOn = "";
  const atRest = async () => {
    try {
      if (!(await element.isDisplayed())) waitingOn = "hidden";
      else if (!(await element.isEnabled())) waitingOn = "disabled";
      else waitingOn = await driver.executeAsyncScript(UNREST, element);
      return waitingOn === "";
    } catch (failure) {
      // React may put a new node in the old one's place between two looks.
      if (given || !(failure instanceof StaleElementReferenceError)) throw failure;
      element = await find(driver, target, timeoutMs);
      return false;
    }
  };
  const what = given ? "the element" : String(target);
  await driver.wait(atRest, timeoutMs).catch((failure) => {
    failure.message = `${what} to be shown, enabled and at rest (last: ${waitingOn})\n${failure.message}`;
    throw failure;
  });
  return element;
}

// A click on a control once it is ready for one (see ready()).
export async function click(driver, target, timeoutMs) {
  await (await ready(driver, target, timeoutMs)).click();
}

// Typing into a field once it is ready for it.
export async function type(driver, target, ...keys) {
  await (await ready(driver, target)).sendKeys(...keys);
}

export async function gone(driver, locator, timeoutMs = 10000) {
  // A look taken while the page is being replaced fails; look again.
  const absent = () => driver.findElements(locator).then((found) => found.length === 0, () => false);
  await driver.wait(absent, timeoutMs);
}

// Whether something matching is in view now; a panel waiting behind another
// one is in the page but not shown.
export async function inView(driver, locator) {
  for (const element of await driver.findElements(locator)) if (await element.isDisplayed()) return true;
  return false;
}

// Presses an arrow key `times` times on a focused slider (negative: to the left).
export async function nudge(driver, slider, times) {
  const key = times > 0 ? Key.ARROW_RIGHT : Key.ARROW_LEFT;
  await driver.executeScript("arguments[0].focus()", slider);
  for (let i = 0; i < Math.abs(times); i++) await slider.sendKeys(key);
}

export { By, Key };
