#!/usr/bin/env python3
"""Writes the binary seeds of the fuzzing harnesses into corpus/<name>/: drive
and RAM-disk driver replies, PNG files and reparse records, each small, most
valid and a few at the edges the readers guard. The text seeds (INI and
preference files) are written by hand.

    generate_seeds.py

The input layouts are the ones the harness files describe.
"""
import pathlib
import struct
import uuid
import zlib

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"

GiB = 1 << 30
MiB = 1 << 20


def write(name, seed, data):
    folder = CORPUS / name
    folder.mkdir(parents=True, exist_ok=True)
    (folder / seed).write_bytes(data)


# ---- drive_replies ----

MBR, GPT, RAW = 0, 1, 2
LAYOUT_HEADER = 48
ENTRY = 144
EFI_SYSTEM = uuid.UUID("C12A7328-F81F-11D2-BA4B-00A0C93EC93B").bytes_le
RESERVED = uuid.UUID("E3C9E316-0B5C-4DB8-817D-F92DF00215AE").bytes_le
BASIC_DATA = uuid.UUID("EBD0A0A2-B9E5-4433-87C0-68B6B72699C7").bytes_le
RECOVERY = uuid.UUID("DE94BBA4-06D1-4D40-A16A-BFD50179D6AC").bytes_le
LINUX_DATA = uuid.UUID("0FC63DAF-8483-4772-8E79-3D69D8477DE4").bytes_le


def layout(style, entries, count=None, disk_id=b"", signature=0):
    """DRIVE_LAYOUT_INFORMATION_EX with (start, length, number, type) entries;
    type is a byte on MBR drives and a GUID on GPT drives."""
    header = bytearray(LAYOUT_HEADER)
    struct.pack_into("<II", header, 0, style, len(entries) if count is None else count)
    if style == GPT:
        header[8:24] = disk_id
        struct.pack_into("<I", header, 40, 128)
    else:
        struct.pack_into("<I", header, 8, signature)
    body = bytearray()
    for start, length, number, kind in entries:
        entry = bytearray(ENTRY)
        struct.pack_into("<IxxxxQQI", entry, 0, style, start, length, number)
        if style == GPT:
            entry[32:48] = kind
        else:
            entry[32] = kind
            entry[34] = kind != 0
        body += entry
    return bytes(header + body)


def identify(rotation_rate):
    reply = bytearray(16 + 512)
    struct.pack_into("<I", reply, 0, 512)
    struct.pack_into("<H", reply, 16 + 217 * 2, rotation_rate)
    return bytes(reply)


def drive(style, layout_reply, disk_size=100 * GiB, geometry=(255, 63, 512), seek_penalty=0, identify_reply=None):
    settings = struct.pack("<BIIIQB", style, *geometry, disk_size, seek_penalty)
    if identify_reply is None:
        settings += struct.pack("<H", 0xFFFF)
    else:
        settings += struct.pack("<H", len(identify_reply)) + identify_reply
    return settings + layout_reply


def drive_seeds():
    cylinder = 255 * 63 * 512
    primaries = [
        (cylinder, 40 * GiB, 1, 0x07),
        (41 * GiB, 20 * GiB, 2, 0x0F),
        (0, 0, 0, 0x00),
        (0, 0, 0, 0x00),
    ]
    logical = [(41 * GiB + cylinder, 10 * GiB, 5, 0x07)] + [(0, 0, 0, 0)] * 3
    write("drive_replies", "mbr_extended_ssd",
          drive(MBR, layout(MBR, primaries + logical, signature=0x1234ABCD), seek_penalty=1,
                identify_reply=identify(1)))
    gpt = [
        (MiB, 100 * MiB, 1, EFI_SYSTEM),
        (101 * MiB, 16 * MiB, 2, RESERVED),
        (117 * MiB, 60 * GiB, 3, BASIC_DATA),
        (70 * GiB, 500 * MiB, 4, RECOVERY),
        (80 * GiB, GiB, 5, LINUX_DATA),
    ]
    disk_id = uuid.UUID("6A5C1E2B-0D3F-4A7B-9C8D-1E2F3A4B5C6D").bytes_le
    write("drive_replies", "gpt_windows", drive(GPT, layout(GPT, gpt, disk_id=disk_id), identify_reply=identify(7200)))
    write("drive_replies", "gpt_empty", drive(GPT, layout(GPT, [], disk_id=disk_id), seek_penalty=2))
    write("drive_replies", "mbr_no_cylinders",
          drive(MBR, layout(MBR, primaries[:1] + [(0, 0, 0, 0)] * 3), geometry=(255, 63, 0)))
    write("drive_replies", "huge_count_one_entry",
          drive(MBR, layout(MBR, primaries[:1], count=0x7FFFFFFF), identify_reply=identify(1)[:100]))
    write("drive_replies", "raw", drive(RAW, b"", disk_size=GiB))


# ---- ramdisk_replies ----

RECORD = 56
LETTER_AT = 44


def record(letter, size=RECORD):
    data = bytearray(max(size, LETTER_AT + 2))
    struct.pack_into("<H", data, LETTER_AT, ord(letter) if letter else 0)
    return bytes(data[:size])


def ramdisk(bitmap, records, bitmap_bytes=8):
    data = struct.pack("<QB", bitmap, bitmap_bytes)
    for each in records:
        data += struct.pack("<H", len(each)) + each
    return data


def ramdisk_seeds():
    write("ramdisk_replies", "two_disks", ramdisk(0b11, [record("R"), record("S")]))
    write("ramdisk_replies", "vanished_and_unlettered", ramdisk(0b1011, [record("R"), record(None)]))
    write("ramdisk_replies", "short_records", ramdisk(0b111, [record("T", 53), record("U", 54), record("V", 20)]))
    write("ramdisk_replies", "record_too_large", ramdisk(0b1, [record("W", 1100)]))
    write("ramdisk_replies", "short_bitmap", ramdisk(0b1, [record("R")], bitmap_bytes=4))
    write("ramdisk_replies", "every_device_listed", ramdisk((1 << 64) - 1, [record("Z")]))


# ---- png_decoder ----

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def packed_rows(samples, width, depth, channels, filter_type):
    """Rows of samples (one list per row) packed at `depth` bits, each row
    behind its filter byte; filter 1 (Sub) is applied, others send the row as is."""
    rows = b""
    bytes_per_pixel = max(1, channels * depth // 8)
    for row in samples:
        bits = "".join(format(value, f"0{depth}b") for value in row)
        bits += "0" * (-len(bits) % 8)
        raw = bytearray(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
        if filter_type == 1:
            raw = bytearray((raw[i] - (raw[i - bytes_per_pixel] if i >= bytes_per_pixel else 0)) & 0xFF
                            for i in range(len(raw)))
        rows += bytes([filter_type]) + raw
    return rows


def png(width, height, depth, color_type, interlaced=False, extra=b"", filter_type=0):
    channels = CHANNELS[color_type]
    maximum = (1 << depth) - 1

    def sample(x, y, c):
        return (x * 37 + y * 101 + c * 53) % (maximum + 1)

    def pixels(xs, ys):
        return [[sample(x, y, c) for x in xs for c in range(channels)] for y in ys]

    if interlaced:
        data = b""
        for x0, y0, dx, dy in ADAM7:
            xs, ys = range(x0, width, dx), range(y0, height, dy)
            if len(xs) and len(ys):
                data += packed_rows(pixels(xs, ys), len(xs), depth, channels, filter_type)
    else:
        data = packed_rows(pixels(range(width), range(height)), width, depth, channels, filter_type)
    header = struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, int(interlaced))
    return PNG_SIGNATURE + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


def png_seeds():
    write("png_decoder", "rgba8.png", png(3, 2, 8, 6, filter_type=1))
    write("png_decoder", "rgb16.png", png(2, 2, 16, 2))
    palette = chunk(b"PLTE", bytes(range(12))) + chunk(b"tRNS", b"\x00\x80")
    write("png_decoder", "palette2_trns.png", png(5, 3, 2, 3, extra=palette))
    write("png_decoder", "gray1_interlaced.png", png(9, 9, 1, 0, interlaced=True))
    write("png_decoder", "gray_alpha8_interlaced.png", png(4, 3, 8, 4, interlaced=True))
    good = png(4, 4, 8, 6)
    write("png_decoder", "truncated.png", good[:len(good) // 2])
    # A header that claims the largest picture accepted, with almost no data.
    huge = PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", 16384, 16384, 16, 6, 0, 0, 0))
    write("png_decoder", "largest_side_no_data.png", huge + chunk(b"IDAT", zlib.compress(b"\0")) + chunk(b"IEND", b""))


# ---- reparse_record ----

SYMLINK_TAG = 0xA000000C
MOUNT_POINT_TAG = 0xA0000003


def utf16(text):
    return text.encode("utf-16-le")


def symlink_record(print_name, substitute, print_first=True, print_length=None):
    """A symbolic-link reparse record: tag, data length, reserved word, the
    substitute and print names' offsets and lengths, flags, path buffer."""
    first, second = (print_name, substitute) if print_first else (substitute, print_name)
    buffer = utf16(first) + utf16(second)
    print_offset = 0 if print_first else len(utf16(substitute))
    substitute_offset = len(utf16(print_name)) if print_first else 0
    length = len(utf16(print_name)) if print_length is None else print_length
    header = struct.pack("<IHHHHHHI", SYMLINK_TAG, 12 + len(buffer), 0, substitute_offset, len(utf16(substitute)),
                         print_offset, length, 0)
    return header + buffer


def reparse_seeds():
    write("reparse_record", "mklink", symlink_record("R:\\Target", "\\??\\R:\\Target"))
    write("reparse_record", "print_name_second", symlink_record("D:\\Cache", "\\??\\D:\\Cache", print_first=False))
    write("reparse_record", "length_past_reply", symlink_record("R:\\T", "\\??\\R:\\T", print_length=0xFFFE))
    write("reparse_record", "empty_names", symlink_record("", ""))
    write("reparse_record", "zero_in_name", symlink_record("R:\\A\0B", "\\??\\R:\\A\0B"))
    write("reparse_record", "odd_length", symlink_record("R:\\Odd", "\\??\\R:\\Odd")[:-1])
    junction = utf16("\\??\\C:\\Data\0") + utf16("C:\\Data\0")
    header = struct.pack("<IHHHHHH", MOUNT_POINT_TAG, 8 + len(junction), 0, 0, 22, 24, 14)
    write("reparse_record", "mount_point", header + junction)


if __name__ == "__main__":
    drive_seeds()
    ramdisk_seeds()
    png_seeds()
    reparse_seeds()
