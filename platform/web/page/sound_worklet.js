// sound_worklet.js -- the audio output's processor: plays the blocks the page renders
//
// The program's synthesiser runs on the page's thread; this one asks it for
// blocks before it runs out, keeping `ahead` frames queued, and plays them
// in order (silence if one comes late).
'use strict';

class TavloOutput extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.ahead = options.processorOptions.ahead;
    this.block = options.processorOptions.block;
    this.blocks = [];
    this.offset = 0;   // frames of blocks[0] already played
    this.queued = 0;   // frames queued, not yet played
    this.asked = 0;    // frames asked for, not yet come
    this.port.onmessage = (e) => {
      this.blocks.push(e.data);
      this.queued += e.data.length;
      this.asked = Math.max(0, this.asked - e.data.length);
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let i = 0;
    while (i < out.length && this.blocks.length > 0) {
      const b = this.blocks[0];
      const n = Math.min(out.length - i, b.length - this.offset);
      out.set(b.subarray(this.offset, this.offset + n), i);
      i += n;
      this.offset += n;
      this.queued -= n;
      if (this.offset === b.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    out.fill(0, i);
    while (this.queued + this.asked < this.ahead) {
      this.port.postMessage(this.block);
      this.asked += this.block;
    }
    return true;
  }
}

registerProcessor('tavlo-output', TavloOutput);
