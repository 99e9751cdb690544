#!/usr/bin/env python3
"""Writes the tiny seed files of the analysis fuzzers (each well under 16 KB).

Run from anywhere: python3 tests/analysis/corpus/make_corpus.py
Audio files are written through libsndfile (ctypes), the broken ones by hand.
"""
import ctypes
import ctypes.util
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
DECODER = os.path.join(HERE, "decoder")
ANALYZE = os.path.join(HERE, "analyze")

SF_WRITE = 0x20
WAV, AIFF, W64, RF64, FLAC = 0x010000, 0x020000, 0x0B0000, 0x220000, 0x170000
PCM_U8, PCM_16, PCM_24, PCM_32, FLOAT, DOUBLE, ALAW = 0x05, 0x02, 0x03, 0x04, 0x06, 0x07, 0x11


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int),
                ("channels", ctypes.c_int), ("format", ctypes.c_int),
                ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


sf = ctypes.CDLL(ctypes.util.find_library("sndfile"))
sf.sf_open.restype = ctypes.c_void_p
sf.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
sf.sf_writef_double.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double), ctypes.c_int64]
sf.sf_close.argtypes = [ctypes.c_void_p]


def write(path, fmt, rate, channels, frames, signal):
    info = SfInfo(0, rate, channels, fmt, 0, 0)
    handle = sf.sf_open(path.encode(), SF_WRITE, ctypes.byref(info))
    if not handle:
        raise SystemExit("libsndfile cannot write " + path)
    data = (ctypes.c_double * (frames * channels))()
    for i in range(frames):
        for c in range(channels):
            data[i * channels + c] = signal(i, c)
    sf.sf_writef_double(handle, data, frames)
    sf.sf_close(handle)


def tone(i, c):
    return 0.5 * math.sin(0.3 * i + c)


def noise_like(i, c):
    # A cheap deterministic pseudo-noise, so the files are reproducible.
    x = (i * 1103515245 + 12345 + c * 7919) & 0x7FFFFFFF
    return (x / 0x7FFFFFFF - 0.5) * 0.8


def raw(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main():
    os.makedirs(DECODER, exist_ok=True)
    os.makedirs(ANALYZE, exist_ok=True)
    d = lambda name: os.path.join(DECODER, name)
    write(d("pcm16.wav"), WAV | PCM_16, 8000, 2, 200, tone)
    write(d("pcm8.wav"), WAV | PCM_U8, 8000, 1, 200, tone)
    write(d("pcm24.aiff"), AIFF | PCM_24, 8000, 1, 100, tone)
    write(d("float.wav"), WAV | FLOAT, 8000, 1, 100, tone)
    write(d("double.w64"), W64 | DOUBLE, 8000, 1, 50, tone)
    write(d("pcm32.rf64"), RF64 | PCM_32, 8000, 1, 50, tone)
    write(d("alaw.wav"), WAV | ALAW, 8000, 1, 100, tone)
    write(d("tiny.flac"), FLAC | PCM_16, 8000, 1, 300, tone)
    with open(d("tiny.flac"), "rb") as f:
        flac = f.read()
    raw(d("id3.flac"), b"ID3\x03\x00\x00\x00\x00\x00\x08" + bytes(8) + flac)
    raw(d("three_bytes"), b"RIF")
    raw(d("broken.wav"), b"RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00")
    raw(d("huge_fmt.wav"), b"RIFF\xff\xff\xff\xffWAVEfmt \xff\xff\xff\x7f" + bytes(16))
    raw(d("sync.mp3"), b"\xff\xfb\x90\x64" + bytes(413))
    raw(d("fake.flac"), b"fLaC\x00\x00\x00\x22" + bytes(34))

    a = lambda name: os.path.join(ANALYZE, name)
    # One leading option byte, then the file (see the fuzzer).
    write(a("mono.wav"), WAV | PCM_16, 8000, 1, 6000, noise_like)
    write(a("stereo.flac"), FLAC | PCM_16, 8000, 2, 5200, noise_like)
    write(a("float.wav"), WAV | FLOAT, 4000, 1, 3000, noise_like)
    for name in ("mono.wav", "stereo.flac", "float.wav"):
        with open(a(name), "rb") as f:
            body = f.read()
        for option in (0, 1, 6):
            raw(a("%d_%s" % (option, name)), bytes([option]) + body)
        os.remove(a(name))


if __name__ == "__main__":
    main()
