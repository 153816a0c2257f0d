"""What the build's generators (tools/art, tools/sound) share: writing an output only when its
bytes change, so a rebuild with nothing new touches no file and no timestamp."""
import os


def write_if_changed(path, data):
    """Writes `data` (str as UTF-8, or bytes) to `path` atomically unless it already holds it.
    Returns whether the file was written."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True
