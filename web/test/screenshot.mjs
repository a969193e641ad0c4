// docs/web.png: the page after a pressure-volume table of four volumes, run on the fake clock.
// Usage: node screenshot.mjs SITE_FOLDER OUTPUT.png
import { launch, openLab, serve } from "./browser.mjs";

const [site, output] = process.argv.slice(2);
const server = await serve(site);
const { browser, close } = await launch();
try {
  const { page } = await openLab(browser, server.url);
  await page.evaluate(() => window.orvanelTest.start({ seed: 2024, count: 125 }));
  const run = (s) => page.evaluate((s) => window.orvanelTest.runFor(s), s);
  const volume = (v) => page.evaluate((v) => {
    const el = document.getElementById("volume");
    el.value = String(v);
    el.dispatchEvent(new Event("change", { bubbles: true }));
  }, v);
  await run(25);
  await page.click("#pv-table");
  await run(20);
  for (const v of [5500, 4500, 3500]) { await volume(v); await run(20); }
  await run(3);
  await page.focus("#volume");
  await new Promise((ok) => setTimeout(ok, 300));
  await page.screenshot({ path: output, fullPage: true });
} finally {
  await close();
  server.close();
}
