#!/usr/bin/env python3
"""Pictures of the page's many-values part after a run, as a person sees
it: a small log chosen, numbers anywhere in the text converted, the summary
and the timeline drawn. In English and Japanese, light and dark, at the
width of a desktop window (800 px) and of a phone (360 px), in Chromium.

  page_shots.py PAGE FOLDER
"""
import os
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

SHOTS = [("en", "light", 800), ("en", "light", 360), ("en", "dark", 800),
         ("ja", "light", 800), ("ja", "light", 360), ("ja", "dark", 800)]
LANGUAGES = {"en": "en-US", "ja": "ja-JP"}


def sample_log(folder):
    """400 lines as a service writes them, a value every few seconds over a
    day, and one number beyond 32 bits that is left and named."""
    path = os.path.join(folder, "sample.log")
    with open(path, "w", encoding="ascii") as f:
        for i in range(400):
            f.write('2023-11 host=web%d pid=%d t=%d msg="user %d login"\n'
                    % (i % 4, 1000 + i, 1700000060 + i * 150 + (i * i) % 90, i))
        f.write("2023-11 host=web0 pid=2000 id=9999999999 msg=\"overflow\"\n")
    return path


def browser(language, scheme):
    options = webdriver.ChromeOptions()
    options.add_argument("--lang=" + LANGUAGES[language])
    options.add_experimental_option("prefs", {"intl.accept_languages": LANGUAGES[language]})
    options.binary_location = "/usr/bin/chromium"
    arguments = ["--headless=new", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--hide-scrollbars"]
    # Chromium will not start as root without it; a person's browser runs
    # without.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        arguments.append("--no-sandbox")
    for argument in arguments:
        options.add_argument(argument)
    service = Service("/usr/bin/chromedriver", env=dict(os.environ, TZ="Asia/Tokyo"))
    driver = webdriver.Chrome(service=service, options=options)
    if scheme == "dark":
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
    return driver


def wait_for(driver, script, what, timeout=60):
    end = time.monotonic() + timeout
    while not driver.execute_script(script):
        if time.monotonic() > end:
            raise SystemExit("page_shots.py: no " + what)
        time.sleep(0.05)


def shoot(page, log, language, scheme, width, out):
    driver = browser(language, scheme)
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": 800, "deviceScaleFactor": 1,
                                "mobile": width < 600})
        driver.get("file://" + os.path.abspath(page) + "?TZ=JST-9")
        wait_for(driver, "return !document.getElementById('many-part').hidden", "many-values part")
        driver.find_element(By.ID, "many-file").send_keys(log)
        driver.execute_script("document.getElementById('many-inText').click()")
        driver.execute_script("document.getElementById('many-convert').click()")
        wait_for(driver, "return horvandeBatch.run === null && horvandeBatch.summary !== null &&"
                         "       horvandeBatch.showing === null", "run's end")
        # The whole page, as tall as it is.
        height = driver.execute_script("return document.documentElement.scrollHeight")
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 1,
                                "mobile": width < 600})
        driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
        time.sleep(0.3)
        with open(out, "wb") as f:
            f.write(driver.get_screenshot_as_png())
    finally:
        driver.quit()


def main():
    page, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        log = sample_log(work)
        for language, scheme, width in SHOTS:
            out = os.path.join(folder, "many-%s-%s-%d.png" % (language, scheme, width))
            shoot(page, log, language, scheme, width, out)
            print("wrote " + out)


if __name__ == "__main__":
    main()
