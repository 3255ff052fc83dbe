// Finding things in the program's page the way a user sees them: by their text,
// waiting until they are there.
import { By, Key, until } from "selenium-webdriver";

const literal = (text) => (text.includes("'") ? `concat('${text.split("'").join(`', "'", '`)}')` : `'${text}'`);

export const byText = (text, tag = "*") => By.xpath(`//${tag}[normalize-space(.)=${literal(text)}]`);
export const byTitle = (title) => By.css(`[title="${title.replace(/"/g, '\\"')}"]`);

export async function find(driver, locator, timeoutMs = 10000) {
  const element = await driver.wait(until.elementLocated(locator), timeoutMs);
  await driver.wait(until.elementIsVisible(element), timeoutMs);
  return element;
}

export async function click(driver, locator, timeoutMs) {
  await (await find(driver, locator, timeoutMs)).click();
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
