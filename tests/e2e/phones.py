#!/usr/bin/python3
"""Two phones play a round of a class's room in headless Chromium.

phones.py URL OUT START-COMMAND

URL is the page's address with the room code, through 127.0.0.1. Both phones
(390x844) join; START-COMMAND (a shell command) then starts the round on the
PC. Each taps the box whenever it shows a word, as a child at 1단계 does,
until its game is done; the second reloads its page after two hits and must
come back to its seat and score. Prints one line per phone:
"name score" as the end of the round shows it. Screenshots go to OUT.
"""
import re
import subprocess
import sys
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By

url, out, start_command = sys.argv[1:4]


def fail(text):
    print('FAIL: ' + text)
    sys.exit(1)


def phone():
    options = webdriver.ChromeOptions()
    for argument in ('--headless=new', '--no-sandbox', '--disable-dev-shm-usage', '--window-size=390,844',
                     '--lang=ko-KR'):
        options.add_argument(argument)
    return webdriver.Chrome(options=options)


def shown(driver, element_id):
    return driver.execute_script('const e = document.getElementById(arguments[0]); return !!e && !e.hidden '
                                 '&& getComputedStyle(e).display !== "none";', element_id)


def text(driver, element_id):
    return driver.find_element(By.ID, element_id).text.strip()


def wait_until(what, condition, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        try:
            if condition():
                return
        except WebDriverException:
            pass
        time.sleep(0.05)
    fail(what)


phones = {'하은': phone(), '민준': phone()}
try:
    for name, driver in phones.items():
        driver.get(url)
        if driver.find_element(By.ID, 'room').get_attribute('value') != url.split('room=')[1]:
            fail(name + ': the room code is not filled in from the address')
        driver.find_element(By.ID, 'name').send_keys(name)
        driver.find_element(By.CSS_SELECTOR, '#join button[type=submit]').click()
        wait_until(name + ' never reached the waiting page', lambda d=driver: shown(d, 'waiting'))
    phones['하은'].save_screenshot(out + '/phone_waiting.png')

    subprocess.run(start_command, shell=True, check=True)
    for name, driver in phones.items():
        wait_until(name + ': no round on the phone', lambda d=driver: shown(d, 'playing') and shown(d, 'box'))

    reloaded = False
    hits = {name: 0 for name in phones}
    end = time.time() + 55
    while time.time() < end and not all(shown(d, 'done') or shown(d, 'ended') for d in phones.values()):
        for name, driver in phones.items():
            if shown(driver, 'done') or shown(driver, 'ended') or not shown(driver, 'box'):
                continue
            score = text(driver, 'score')
            try:
                driver.find_element(By.ID, 'box').click()
            except WebDriverException:
                continue
            time.sleep(0.15)
            if text(driver, 'score') != score:
                hits[name] += 1
            if name == '민준' and hits[name] == 2 and not reloaded:
                reloaded = True
                phones['하은'].save_screenshot(out + '/phone_playing.png')
                kept = text(driver, 'score')
                driver.refresh()
                wait_until('민준 did not come back to the round after a reload',
                           lambda d=driver: shown(d, 'playing') and text(d, 'score') == kept)
    if not reloaded:
        fail('the second phone never reloaded')
    for name, driver in phones.items():
        wait_until(name + ': no end of the round', lambda d=driver: shown(d, 'ended'), 20)
        driver.save_screenshot('%s/phone_end_%d.png' % (out, list(phones).index(name) + 1))
        print(name, re.search(r'-?[0-9]+', text(driver, 'end-score')).group())
finally:
    for driver in phones.values():
        driver.quit()
