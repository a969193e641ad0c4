import { serve, launch, openLab } from "./browser.mjs";
const site = await serve(process.argv[2]);
const { browser, close } = await launch();
const { page, errors } = await openLab(browser, site.url);
await new Promise((r) => setTimeout(r, 3000));
await page.screenshot({ path: "/tmp/web-smoke.png", fullPage: true });
console.log(errors);
await close(); site.close();
