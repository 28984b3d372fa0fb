<?php
// Nothing: what is left is the cost of a request.
