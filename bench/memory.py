#!/usr/bin/python3
"""Peak private memory of the installer during a full installation of the payload with real clicks: the
largest anonymous (private, not file-backed) resident set of its process, so the mapped executable with its
32 MB payload is not counted; and the same for a trivial window program, which is Wine's own share of every
process. Prints `name<TAB>value<TAB>unit` lines."""
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
import harness  # noqa: E402
from install_checks import clean  # noqa: E402
from product import DEFAULT_FOLDER  # noqa: E402
from test_install import install  # noqa: E402


def status_kb(pid, field):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


def trivial_private_kb():
    exe = harness.BUILD_DIR / "trivial_window.exe"
    process = harness.subprocess.Popen([harness.WINE, str(exe)], env=harness.ENV, stdout=harness.subprocess.DEVNULL,
                                       stderr=harness.subprocess.DEVNULL)
    try:
        harness.wait_until(lambda: harness.visible_windows(exe.name), what="the trivial window")
        time.sleep(1)
        return status_kb(process.pid, "RssAnon")
    finally:
        process.kill()
        process.wait()


def main():
    clean(DEFAULT_FOLDER)
    peak = {"RssAnon": 0, "VmHWM": 0}
    done = threading.Event()
    try:
        with harness.Installer() as installer:
            def sample():
                while not done.is_set():
                    try:
                        for field in peak:
                            peak[field] = max(peak[field], status_kb(installer.process.pid, field))
                    except (FileNotFoundError, ProcessLookupError):
                        return
                    time.sleep(0.02)
            sampler = threading.Thread(target=sample)
            sampler.start()
            install(installer)
            installer.close_with_skin_button()
            installer.wait_exit()
            done.set()
            sampler.join()
    finally:
        done.set()
        clean(DEFAULT_FOLDER)
    baseline = trivial_private_kb()
    print(f"memory.installer_peak_private\t{peak['RssAnon'] / 1024:.1f}\tMB")
    print(f"memory.trivial_window_private\t{baseline / 1024:.1f}\tMB")
    print(f"memory.installer_own_private\t{(peak['RssAnon'] - baseline) / 1024:.1f}\tMB (goal < 16)")
    print(f"memory.installer_peak_resident\t{peak['VmHWM'] / 1024:.1f}\tMB (with the mapped executable)")


if __name__ == "__main__":
    main()
