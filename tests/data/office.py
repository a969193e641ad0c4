"""A private headless LibreOffice for one test: own profile, own pipe, stopped by its pid."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

SOFFICE = "/usr/bin/soffice"
# The delivered data folder under test; the tests take it as their first argument.
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                    "Arxius_models")


def table(lines):
    """The lab's TAB / CR LF text as the cell array a paste makes: numbers become numbers."""
    rows = []
    for line in lines.split("\r\n")[:-1]:
        row = []
        for field in line.split("\t"):
            try:
                row.append(float(field))
            except ValueError:
                row.append(field)
        rows.append(row)
    width = max(len(r) for r in rows)
    return tuple(tuple(r + [""] * (width - len(r))) for r in rows)


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


class Office:
    """visible: a window on $DISPLAY instead of a headless office (for screenshots)."""

    def __init__(self, visible=False):
        self.visible = visible

    def __enter__(self):
        self.work = tempfile.mkdtemp(prefix="orvanel-office-")
        self.pipe = f"orvanel_test_{os.getpid()}"
        profile = uno.systemPathToFileUrl(os.path.join(self.work, "profile"))
        self.proc = subprocess.Popen(
            [SOFFICE, f"-env:UserInstallation={profile}",
             *([] if self.visible else ["--headless", "--invisible"]),
             "--norestore", "--nologo", "--nodefault",
             f"--accept=pipe,name={self.pipe};urp;StarOffice.ComponentContext"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 60
        while True:
            try:
                ctx = resolver.resolve(
                    f"uno:pipe,name={self.pipe};urp;StarOffice.ComponentContext")
                break
            except NoConnectException:
                if self.proc.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("soffice did not accept a connection")
                time.sleep(0.1)
        self.ctx = ctx
        self.desktop = ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", ctx)
        return self

    def copy(self, name):
        """A private copy of a shipped file, so no test edits or locks the real one."""
        target = os.path.join(self.work, name)
        shutil.copyfile(os.path.join(DATA, name), target)
        return target

    def load(self, path, hidden=True):
        doc = self.desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(path), "_blank", 0, (prop("Hidden", hidden),))
        if doc is None:
            raise RuntimeError(f"LibreOffice could not open {path}")
        return doc

    def __exit__(self, *exc):
        try:
            self.desktop.terminate()
        except Exception:  # the bridge drops as the office quits
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.work, ignore_errors=True)
        sock = f"/tmp/OSL_PIPE_{os.getuid()}_{self.pipe}"
        if os.path.exists(sock):
            os.remove(sock)
        return False


class OfficeTestCase(unittest.TestCase):
    """Test cases sharing one private office, started once for the class."""

    @classmethod
    def setUpClass(cls):
        cls.office = Office().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.office.__exit__(None, None, None)
