// Reads the PNGs Chromium's screenshots are (8-bit RGB or RGBA, not interlaced) into RGBA pixels.
import zlib from "node:zlib";

export function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString("ascii", pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const colour = body[9];
      if (body[8] !== 8 || body[12] !== 0 || (colour !== 2 && colour !== 6)) throw new Error("unexpected PNG format");
      channels = colour === 6 ? 4 : 3;
    } else if (type === "IDAT") data.push(body);
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return {
    width, height,
    at(x, y) { const i = (y * width + x) * 4; return [out[i], out[i + 1], out[i + 2]]; },
    // Share of pixels that differ by more than `tolerance` in any channel from `other`.
    differenceFrom(other, tolerance = 24) {
      let n = 0;
      for (let i = 0; i < out.length; i += 4)
        if (Math.abs(out[i] - other.raw[i]) > tolerance || Math.abs(out[i + 1] - other.raw[i + 1]) > tolerance ||
            Math.abs(out[i + 2] - other.raw[i + 2]) > tolerance) n++;
      return n / (width * height);
    },
    raw: out,
  };
}

// Whether the pixel at x, y is within `tolerance` of the colour rgb.
export function near(picture, x, y, rgb, tolerance = 40) {
  const p = picture.at(x, y);
  return p.every((v, k) => Math.abs(v - rgb[k]) <= tolerance);
}

// Share of the pixels in the box [x0, y0, x1, y1) within `tolerance` of the colour rgb.
export function shareNear(picture, [x0, y0, x1, y1], rgb, tolerance = 40) {
  let n = 0;
  for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) if (near(picture, x, y, rgb, tolerance)) n++;
  return n / ((x1 - x0) * (y1 - y0));
}
