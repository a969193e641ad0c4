// A .ods file: a zip archive whose first entry, stored, is the media type; the content and the
// manifest come from the model's writer, as the desktop's saved workbooks.
import { strToU8, zipSync } from "./lib/fflate.js";

export function odsBytes(content, manifest, mimeType) {
  return zipSync(
    {
      mimetype: [strToU8(mimeType), { level: 0 }],
      "content.xml": [strToU8(content), { level: 6 }],
      "META-INF/manifest.xml": [strToU8(manifest), { level: 6 }],
    },
    {},
  );
}
